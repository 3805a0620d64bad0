-- What every dictionary has once the creation sequence has run.
BEGIN;
SELECT plan(4);

SELECT has_schema('system');
SELECT is((SELECT complete FROM system.creation), true, 'the creation is recorded as complete');
SELECT is(current_setting('search_path') ~ 'system', true, 'the system schema is on the search path');
SELECT is(pg_encoding_to_char(encoding), 'UTF8', 'the dictionary is UTF-8')
  FROM pg_database WHERE datname = current_database();

SELECT * FROM finish();
ROLLBACK;
