-- Passwords reach the server only as SCRAM-SHA-256 verifiers (RFC 5802/7677), so that no statement
-- that creates or changes a role, and no error context, ever carries a password.

-- The verifier that PostgreSQL stores for a password, computed by the server itself, so that the
-- password is prepared exactly as at login (SASLprep: soft hyphens and other invisible characters
-- dropped, spaces and compatibility forms mapped, and the raw bytes kept where preparation does not
-- apply): a scratch role without login gets the password and gives back its verifier, and is gone
-- again before the function returns. NULL for an empty password, which PostgreSQL never accepts.
CREATE FUNCTION system.scram_verifier(password text) RETURNS text
LANGUAGE plpgsql VOLATILE
SET search_path = pg_catalog, pg_temp
SET password_encryption = 'scram-sha-256'
SET client_min_messages = warning
AS $$
DECLARE
    scratch name := 'crkorlan verifier ' || gen_random_uuid();
    verifier text;
BEGIN
    IF coalesce(password, '') = '' THEN
        RETURN NULL;
    END IF;
    PERFORM system.execute_secret(format('CREATE ROLE %I NOLOGIN PASSWORD %L', scratch, password));
    SELECT a.rolpassword INTO verifier FROM pg_authid a WHERE a.rolname = scratch;
    EXECUTE format('DROP ROLE %I', scratch);
    RETURN verifier;
END
$$;

-- Runs a statement that carries a verifier. An error keeps its code, message and detail but loses the
-- statement, which PostgreSQL would otherwise show (and log) in the error's context.
CREATE FUNCTION system.execute_secret(statement text) RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    message text;
    detail text;
BEGIN
    EXECUTE statement;
EXCEPTION
    WHEN OTHERS THEN
        GET STACKED DIAGNOSTICS message = MESSAGE_TEXT, detail = PG_EXCEPTION_DETAIL;
        RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = message, DETAIL = detail;
END
$$;
