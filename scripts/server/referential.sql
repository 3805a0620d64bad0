-- Referential-integrity rules: a rule is a foreign key named after it, from the child's tag to the
-- parent's primary key; its messages stay in system.relations for clients to show.

-- A rule number as the published codes give it: 1 cascade, 2 restrict, 3 set NULL, 4 set default.
CREATE FUNCTION system.referential_action(rule_kind text, rule integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE
AS $$
BEGIN
    CASE rule
    WHEN 1 THEN RETURN 'CASCADE';
    WHEN 2 THEN RETURN 'RESTRICT';
    WHEN 3 THEN RETURN 'SET NULL';
    WHEN 4 THEN RETURN 'SET DEFAULT';
    ELSE
        RAISE EXCEPTION 'unknown % rule %', rule_kind, rule USING ERRCODE = '22023';
    END CASE;
END
$$;

-- sp_CreateReferentialIntegrity(Name, PrimaryTable, ForeignTable, ForeignKey, UpdateRule, DeleteRule,
-- FailTable, PrimaryKeyError, CascadeError). With a fail table, child rows that have no parent move there
-- first; without one they make the call fail.
CREATE PROCEDURE system.sp_CreateReferentialIntegrity(Name text, PrimaryTable text, ForeignTable text,
                                                      ForeignKey text, UpdateRule integer, DeleteRule integer,
                                                      FailTable text, PrimaryKeyError text, CascadeError text)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
SET client_min_messages = warning
AS $$
DECLARE
    rule system.relations;
    parent_key system.indexes;
    child_key system.indexes;
    on_update text := system.referential_action('update', UpdateRule);
    on_delete text := system.referential_action('delete', DeleteRule);
BEGIN
    PERFORM system.require_administrator('sp_CreateReferentialIntegrity');
    rule.name := btrim(system.require_argument('sp_CreateReferentialIntegrity', 'the rule name', Name));
    IF EXISTS (SELECT FROM system.relations r WHERE upper(r.name) = upper(rule.name)) THEN
        RAISE EXCEPTION 'referential integrity rule "%" already exists', Name USING ERRCODE = '42710';
    END IF;
    rule.parent := system.resolve_trusted_table('sp_CreateReferentialIntegrity', PrimaryTable);
    rule.child := system.resolve_trusted_table('sp_CreateReferentialIntegrity', ForeignTable);
    SELECT i.* INTO parent_key
    FROM system.tableproperties p
    JOIN system.indexes i ON i.table_name = p.table_name AND upper(i.tag) = upper(p.value)
    WHERE p.table_name = rule.parent AND p.property = 'Table_Primary_Key';
    IF parent_key.index_name IS NULL THEN
        RAISE EXCEPTION 'table "%" has no primary key (Table_Primary_Key)', rule.parent USING ERRCODE = '42704';
    END IF;
    child_key := system.resolve_tag(rule.child, ForeignKey);
    IF cardinality(child_key.key_columns) <> cardinality(parent_key.key_columns) THEN
        RAISE EXCEPTION 'index tag "%" of table "%" does not match the primary key of table "%"', ForeignKey,
            rule.child, rule.parent USING ERRCODE = '42830';
    END IF;
    rule.child_tag := child_key.tag;
    rule.update_rule := UpdateRule;
    rule.delete_rule := DeleteRule;
    rule.fail_table := nullif(btrim(FailTable), '');
    rule.primary_key_message := coalesce(PrimaryKeyError, '');
    rule.cascade_message := coalesce(CascadeError, '');
    rule.constraint_name := left(system.identifier(rule.name), 63);

    IF rule.fail_table IS NOT NULL THEN
        PERFORM system.move_to_fail_table(rule.child, 'APPEND_FAIL', rule.fail_table,
            format('(%s) IS NOT NULL AND (%s) NOT IN (SELECT %s FROM %s)',
                   system.field_list(child_key.key_columns), system.field_list(child_key.key_columns),
                   system.field_list(parent_key.key_columns), rule.parent));
    END IF;
    EXECUTE format('ALTER TABLE %s ADD CONSTRAINT %I FOREIGN KEY (%s) REFERENCES %s (%s) ON UPDATE %s ON DELETE %s',
                   rule.child, rule.constraint_name, system.field_list(child_key.key_columns), rule.parent,
                   system.field_list(parent_key.key_columns), on_update, on_delete);
    INSERT INTO system.relations SELECT rule.*;
    PERFORM system.apply_referential_texts(rule);
END
$$;

-- The message of a rule for a client that met its foreign-key violation: when a child row has no parent,
-- the primary-key message; when a change of a parent row fails because of its children, the cascade
-- message. NULL when the rule sets none.
CREATE FUNCTION system.referential_message(constraint_name text, parent_delete boolean) RETURNS text
LANGUAGE sql STABLE
RETURN (SELECT nullif(CASE WHEN parent_delete THEN r.cascade_message ELSE r.primary_key_message END, '')
        FROM system.relations r
        WHERE r.constraint_name = referential_message.constraint_name
           OR upper(r.name) = upper(referential_message.constraint_name)
        ORDER BY r.constraint_name = referential_message.constraint_name DESC
        LIMIT 1);
