-- What the system procedures were told, kept so that it can be read back and so that later calls can build
-- on it (a primary key names a tag, a referential rule names the parent's primary key, a field's message
-- joins its rules). Tables are kept by oid (shown by name through regclass); names given by the caller are
-- kept as given and matched without regard to case.

-- The users and groups of this dictionary. Roles belong to the whole server; only those listed here are
-- this dictionary's, and only these (with DB:Admin and DB:Backup) are touched by the system procedures.
CREATE TABLE system.principals (
    role_oid oid PRIMARY KEY,
    kind text NOT NULL CHECK (kind IN ('user', 'group')),
    description text NOT NULL DEFAULT '',
    enable_internet boolean NOT NULL DEFAULT false,
    user_defined_prop text NOT NULL DEFAULT ''
);

-- The administrator that creates the dictionary is its first user.
INSERT INTO system.principals (role_oid, kind) SELECT oid, 'user' FROM pg_roles WHERE rolname = current_user;

-- Index tags (sp_CreateIndex90): each tag is one PostgreSQL index named index_name.
CREATE TABLE system.indexes (
    table_name regclass NOT NULL,
    tag text NOT NULL,
    index_file text NOT NULL,
    key_expression text NOT NULL,
    key_columns name[] NOT NULL,
    condition text NOT NULL DEFAULT '',
    options integer NOT NULL,
    page_size integer NOT NULL,
    "collation" text NOT NULL DEFAULT '',
    index_name name NOT NULL UNIQUE
);
CREATE UNIQUE INDEX indexes_tag ON system.indexes (table_name, upper(tag));

-- Table properties (sp_ModifyTableProperty), the property under its own spelling.
CREATE TABLE system.tableproperties (
    table_name regclass NOT NULL,
    property text NOT NULL,
    value text,
    PRIMARY KEY (table_name, property)
);

-- Field properties (sp_ModifyFieldProperty).
CREATE TABLE system.fieldproperties (
    table_name regclass NOT NULL,
    field name NOT NULL,
    property text NOT NULL,
    value text,
    PRIMARY KEY (table_name, field, property)
);

-- Referential-integrity rules (sp_CreateReferentialIntegrity): each is one foreign key named constraint_name.
CREATE TABLE system.relations (
    name text NOT NULL,
    parent regclass NOT NULL,
    child regclass NOT NULL,
    child_tag text NOT NULL,
    update_rule integer NOT NULL,
    delete_rule integer NOT NULL,
    fail_table text,
    primary_key_message text NOT NULL DEFAULT '',
    cascade_message text NOT NULL DEFAULT '',
    constraint_name name NOT NULL
);
CREATE UNIQUE INDEX relations_name ON system.relations (upper(name));
CREATE UNIQUE INDEX relations_constraint ON system.relations (constraint_name);

-- Links to other dictionaries (sp_CreateLink). The password lives only in the user mapping.
CREATE TABLE system.links (
    alias text NOT NULL,
    path text NOT NULL,            -- as given
    target_path text NOT NULL,     -- absolute and normalised
    is_global boolean NOT NULL,
    authenticate_active_user boolean NOT NULL,
    static_path boolean NOT NULL,
    user_name text NOT NULL,
    is_local boolean NOT NULL,     -- the target runs on an instance of its own beside its file
    server_name name NOT NULL UNIQUE,
    schema_name name NOT NULL UNIQUE
);
CREATE UNIQUE INDEX links_alias ON system.links (upper(alias));

GRANT SELECT ON system.indexes, system.tableproperties, system.fieldproperties, system.relations, system.links
    TO PUBLIC;
