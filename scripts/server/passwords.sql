-- Passwords reach the server only as SCRAM-SHA-256 verifiers (RFC 5802/7677), built here, so that no
-- statement that creates or changes a role, and no error context, ever carries a password.

-- The bytes of a bit string whose length is a multiple of 64.
CREATE FUNCTION system.bits_to_bytes(bits bit varying) RETURNS bytea
LANGUAGE sql IMMUTABLE STRICT
RETURN decode((SELECT string_agg(lpad(to_hex(substring(bits FROM n FOR 64)::bit(64)::bigint), 16, '0'), '' ORDER BY n)
               FROM generate_series(1, length(bits), 64) AS n), 'hex');

CREATE FUNCTION system.bytes_to_bits(bytes bytea) RETURNS bit varying
LANGUAGE sql IMMUTABLE STRICT
RETURN ('x' || encode(bytes, 'hex'))::bit varying;

-- HMAC-SHA-256 (RFC 2104).
CREATE FUNCTION system.hmac_sha256(secret bytea, message bytea) RETURNS bytea
LANGUAGE plpgsql IMMUTABLE STRICT
AS $$
DECLARE
    block bytea := CASE WHEN length(secret) > 64 THEN sha256(secret) ELSE secret END;
BEGIN
    block := block || decode(repeat('00', 64 - length(block)), 'hex');
    RETURN sha256(system.bits_to_bytes(system.bytes_to_bits(block) # system.bytes_to_bits(decode(repeat('5c', 64), 'hex')))
                  || sha256(system.bits_to_bytes(system.bytes_to_bits(block)
                                                 # system.bytes_to_bits(decode(repeat('36', 64), 'hex')))
                            || message));
END
$$;

-- The verifier that PostgreSQL stores for a password; a random salt unless one is given.
CREATE FUNCTION system.scram_verifier(password text, salt bytea DEFAULT NULL) RETURNS text
LANGUAGE plpgsql VOLATILE
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    iterations constant integer := 4096;
    -- SASLprep, as far as PostgreSQL's own client and server need it for ordinary passwords.
    secret bytea := convert_to(normalize(coalesce(password, ''), NFKC), 'UTF8');
    inner_pad bytea;
    outer_pad bytea;
    block bytea;
    u bytea;
    salted bit varying;
    salted_bytes bytea;
BEGIN
    salt := coalesce(salt, substring(sha256(uuid_send(gen_random_uuid()) || uuid_send(gen_random_uuid())) FROM 1 FOR 16));
    -- PBKDF2-HMAC-SHA-256 with the key pads worked out once.
    block := CASE WHEN length(secret) > 64 THEN sha256(secret) ELSE secret END;
    block := block || decode(repeat('00', 64 - length(block)), 'hex');
    inner_pad := system.bits_to_bytes(system.bytes_to_bits(block) # system.bytes_to_bits(decode(repeat('36', 64), 'hex')));
    outer_pad := system.bits_to_bytes(system.bytes_to_bits(block) # system.bytes_to_bits(decode(repeat('5c', 64), 'hex')));
    u := sha256(outer_pad || sha256(inner_pad || salt || '\x00000001'::bytea));
    salted := system.bytes_to_bits(u);
    FOR i IN 2..iterations LOOP
        u := sha256(outer_pad || sha256(inner_pad || u));
        salted := salted # system.bytes_to_bits(u);
    END LOOP;
    salted_bytes := system.bits_to_bytes(salted);
    RETURN format('SCRAM-SHA-256$%s:%s$%s:%s', iterations, encode(salt, 'base64'),
                  encode(sha256(system.hmac_sha256(salted_bytes, convert_to('Client Key', 'UTF8'))), 'base64'),
                  encode(system.hmac_sha256(salted_bytes, convert_to('Server Key', 'UTF8')), 'base64'));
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
