-- Last: this script's PL/pgSQL routines resolve table names in the register's own schemas only,
-- never in a caller's temporary tables.
CALL system.pin_search_paths();
