-- The dictionary's properties, one row; sp_ModifyDatabase sets them one at a time, by name.
-- Enforced: Logins_Disabled (the database's connection limit; the administrator DbSys may still connect).
-- Login and rights checks are always on in PostgreSQL. Recorded only: encryption at rest (use disk
-- encryption), Max_Failed_Attempts, the internet and full-text settings, the paths and the query log.
CREATE TABLE system.dictionary (
    one_row boolean PRIMARY KEY DEFAULT true CHECK (one_row),
    version_major smallint NOT NULL DEFAULT 0,
    version_minor smallint NOT NULL DEFAULT 0,
    default_table_path text NOT NULL DEFAULT '',
    temp_table_path text NOT NULL DEFAULT '',
    log_in_required boolean NOT NULL DEFAULT true,
    verify_access_rights boolean NOT NULL DEFAULT true,
    encrypt_table_password text, -- a SCRAM-SHA-256 verifier, never the password; readable by DbSys only
    encrypt_new_table boolean NOT NULL DEFAULT false,
    enable_internet boolean NOT NULL DEFAULT false,
    internet_security_level smallint NOT NULL DEFAULT 0,
    max_failed_attempts integer NOT NULL DEFAULT 0,
    logins_disabled boolean NOT NULL DEFAULT false,
    logins_disabled_msg text NOT NULL DEFAULT '',
    comment text NOT NULL DEFAULT '',
    user_defined_prop text NOT NULL DEFAULT '',
    fts_delimiters text NOT NULL DEFAULT '',
    fts_noise_words text NOT NULL DEFAULT '',
    fts_drop_chars text NOT NULL DEFAULT '',
    fts_conditional_chars text NOT NULL DEFAULT '',
    encrypt_indexes boolean NOT NULL DEFAULT false,
    query_log_table text NOT NULL DEFAULT '',
    encrypt_communication boolean NOT NULL DEFAULT false,
    disable_dll_caching boolean NOT NULL DEFAULT false
);
INSERT INTO system.dictionary DEFAULT VALUES;

-- Every principal reads the properties (the OcU triggers copy the version), except the password verifier.
DO $$
BEGIN
    EXECUTE (
        SELECT format('GRANT SELECT (%s) ON system.dictionary TO PUBLIC', string_agg(quote_ident(attname), ', '))
        FROM pg_attribute
        WHERE attrelid = 'system.dictionary'::regclass AND attnum > 0 AND NOT attisdropped
          AND attname <> 'encrypt_table_password');
END
$$;

-- A table of exactly one row, for selecting an expression from.
CREATE TABLE system.iota (
    iota integer PRIMARY KEY DEFAULT 1 CHECK (iota = 1)
);
INSERT INTO system.iota DEFAULT VALUES;
GRANT SELECT ON system.iota TO PUBLIC;
