-- Last: what this script made passes to the register's owner, its PL/pgSQL routines resolve table names
-- in the register's own schemas only, and nobody else attaches triggers (see the server layer).
CALL system.seal_register_objects();
