-- The load stamp: one row, set anew (a new random value) by every load of the code lists, in the load's
-- own transaction, so that it changes exactly when the lists do. Registers keep a copy of the lists
-- they read and compare this stamp with the one they copied last (scripts/views/code_list_copy.sql):
-- only a changed stamp makes them copy again. The loaded moment is for people reading it.
CREATE TABLE load_stamp (
    only_row boolean PRIMARY KEY DEFAULT TRUE CHECK (only_row),
    stamp uuid NOT NULL,
    loaded_at timestamptz NOT NULL
);

CREATE FUNCTION set_load_stamp() RETURNS void
LANGUAGE sql
SET search_path = public, pg_catalog, pg_temp
AS $$
INSERT INTO load_stamp (only_row, stamp, loaded_at) VALUES (TRUE, gen_random_uuid(), now())
ON CONFLICT (only_row) DO UPDATE SET stamp = excluded.stamp, loaded_at = excluded.loaded_at;
$$;

-- The registers read it through their link as they read the lists.
GRANT SELECT ON load_stamp TO PUBLIC;
