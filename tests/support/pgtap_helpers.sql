-- Helpers the pgTAP files share. The test runner installs them into the test dictionary once,
-- before the files run; every principal may use them (files switch session users).
CREATE SCHEMA IF NOT EXISTS test_support;
GRANT USAGE ON SCHEMA test_support TO PUBLIC;

-- Runs one statement and undoes it: 'ok', or the SQLSTATE and message of its refusal.
CREATE OR REPLACE FUNCTION test_support.attempt(sql text) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE sql;
    RAISE EXCEPTION USING ERRCODE = 'ZZ000';
EXCEPTION
    WHEN SQLSTATE 'ZZ000' THEN RETURN 'ok';
    WHEN OTHERS THEN RETURN SQLSTATE || ' ' || SQLERRM;
END $$;

-- The same, when the SQLSTATE alone tells the cases apart: 'ok' or the SQLSTATE.
CREATE OR REPLACE FUNCTION test_support.sqlstate_of(sql text) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE sql;
    RAISE EXCEPTION USING ERRCODE = 'ZZ000';
EXCEPTION
    WHEN SQLSTATE 'ZZ000' THEN RETURN 'ok';
    WHEN OTHERS THEN RETURN SQLSTATE;
END $$;

-- Runs one statement under whatever session user is set and keeps its outcome, 'ok' or the SQLSTATE,
-- in the setting test_support.outcome, to be read back once the file's own user is restored.
CREATE OR REPLACE FUNCTION test_support.outcome_of(call text) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE call;
    PERFORM set_config('test_support.outcome', 'ok', true);
EXCEPTION
    WHEN OTHERS THEN
        PERFORM set_config('test_support.outcome', SQLSTATE, true);
END $$;

-- The same for a query: keeps its single value, or the SQLSTATE of its failure.
CREATE OR REPLACE FUNCTION test_support.result_of(query text) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    result text;
BEGIN
    EXECUTE query INTO result;
    PERFORM set_config('test_support.outcome', result, true);
EXCEPTION
    WHEN OTHERS THEN
        PERFORM set_config('test_support.outcome', SQLSTATE, true);
END $$;

-- The value of one expression as text (NULL stays NULL), so that a table of cases can hold the
-- calls of functions with different signatures.
CREATE OR REPLACE FUNCTION test_support.text_of(expression text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    result text;
BEGIN
    EXECUTE 'SELECT (' || expression || ')::text' INTO result;
    RETURN result;
END $$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA test_support TO PUBLIC;
