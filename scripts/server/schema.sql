-- The schema of the server facilities layer. Every connection finds it on its search path.
CREATE SCHEMA system;

-- Where this dictionary lives and whether its creation completed. The creation sequence sets
-- "complete" in the same transaction as its last script, so a dictionary whose creation was
-- interrupted is recognised and created anew.
CREATE TABLE system.creation (
    one_row boolean PRIMARY KEY DEFAULT true CHECK (one_row),
    dictionary_path text NOT NULL,
    server text NOT NULL, -- 'local' or 'host:port'
    -- The OS user local instances run as: a link to another local dictionary accepts only a server
    -- socket of that user, so nobody else can sit in a socket folder and ask for the link's password.
    server_os_user text,
    -- The folder of the socket folders of local instances (local::socketRoot), a function of that OS
    -- user: a link to another local dictionary finds the target's socket folder inside it.
    socket_root text,
    complete boolean NOT NULL DEFAULT false
);

-- Unqualified names reach the system procedures and tables on every connection to this dictionary.
DO $$
BEGIN
    EXECUTE format('ALTER DATABASE %I SET search_path = "$user", public, system', current_database());
END
$$;
