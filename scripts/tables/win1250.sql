-- Every text field of the register's tables holds only what a client in the Windows-1250 code page
-- can read (see the server layer's win1250.sql).
SELECT system.apply_win1250_checks(c.oid)
  FROM pg_class c
 WHERE c.relnamespace = 'public'::regnamespace AND c.relkind = 'r'
 ORDER BY c.relname;
