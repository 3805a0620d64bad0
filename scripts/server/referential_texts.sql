-- The rules' own texts for every client. A rule that sets a message for a child row without its
-- parent (primary_key_message) or for a parent change that its children refuse (cascade_message)
-- gets triggers that raise that text with SQLSTATE 23503, so that ODBC, JDBC, psql and every other
-- client see the rule's words, not only the programs that ask referential_message.
--
-- The foreign key stays and remains the one that enforces the rule. The triggers only get there
-- first, with the same test and the same locks: AFTER ROW triggers of the child (insert, change of
-- the key) and of the parent (delete, and a change of its key when the rule restricts updates),
-- named "RI_Chyba_..." so that they sort ahead of PostgreSQL's own "RI_ConstraintTrigger_..."
-- (triggers of one timing fire in name order, row by row). Firing after the row, with the foreign
-- key's checks, they see what the whole statement wrote, as the key does (a person and its residence
-- written by one statement through a WITH query pass). The child's test locks the parent row FOR
-- KEY SHARE, as the key's own check does, so a parent deleted meanwhile is waited for and then found
-- missing; the parent's test locks a child row the same way, so a child deleted meanwhile does not
-- count. Whatever a trigger lets pass, the key checks again: under REPEATABLE READ, for example, the
-- key's own error still comes where these snapshots cannot tell.
--
-- The trigger functions are made per rule (plans kept between calls; a trigger runs once per written
-- row on the busiest tables). They run with their owner's rights, since the lock needs a right on
-- the other table that the writer may lack, and they name everything with its schema (tables,
-- operators, functions, types), so the caller's search path finds nothing in them; the seal gives
-- them to DB:Owner with the register's tables.

-- The names of a rule's trigger functions: [child side, parent side].
CREATE FUNCTION system.referential_text_functions(constraint_name name) RETURNS name[]
LANGUAGE sql IMMUTABLE STRICT
RETURN ARRAY[left('rule_child_' || constraint_name, 63)::name, left('rule_parent_' || constraint_name, 63)::name];

-- "Key (a, b)=(" || NEW.a || ', ' || NEW.b || ")" as an expression over the row variable.
CREATE FUNCTION system.referential_key_text(row_variable text, fields name[]) RETURNS text
LANGUAGE sql IMMUTABLE STRICT
RETURN format('pg_catalog.concat(%L, %s, %L)',
              'Key (' || system.field_list(fields) || ')=(',
              (SELECT string_agg(format('%s.%I::pg_catalog.text', row_variable, f), ', '', '', ' ORDER BY n)
                 FROM unnest(fields) WITH ORDINALITY AS u (f, n)),
              ')');

-- (Re)makes the triggers that give a rule's messages, or removes them when the rule sets none.
CREATE FUNCTION system.apply_referential_texts(rule system.relations) RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $apply$
DECLARE
    fk pg_constraint;
    functions name[] := system.referential_text_functions(rule.constraint_name);
    child_table text;
    parent_table text;
    child_fields name[];
    parent_fields name[];
    child_equals text;    -- p.parent field = NEW.child field, ...
    parent_equals text;   -- OLD.parent field = c.child field, ...
    new_present text;
    new_changed text;
    old_changed text;
BEGIN
    EXECUTE format('DROP FUNCTION IF EXISTS system.%I() CASCADE', functions[1]);
    EXECUTE format('DROP FUNCTION IF EXISTS system.%I() CASCADE', functions[2]);
    SELECT c.* INTO fk FROM pg_constraint c WHERE c.conrelid = rule.child AND c.conname = rule.constraint_name
                                              AND c.contype = 'f';
    IF fk.oid IS NULL THEN
        RETURN;
    END IF;
    SELECT format('%I.%I', n.nspname, c.relname) INTO child_table
      FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = fk.conrelid;
    SELECT format('%I.%I', n.nspname, c.relname) INTO parent_table
      FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = fk.confrelid;
    SELECT array_agg(a.attname ORDER BY k.n) INTO child_fields
      FROM unnest(fk.conkey) WITH ORDINALITY AS k (attnum, n)
      JOIN pg_attribute a ON a.attrelid = fk.conrelid AND a.attnum = k.attnum;
    SELECT array_agg(a.attname ORDER BY k.n) INTO parent_fields
      FROM unnest(fk.confkey) WITH ORDINALITY AS k (attnum, n)
      JOIN pg_attribute a ON a.attrelid = fk.confrelid AND a.attnum = k.attnum;
    -- The key's own equality operators (conpfeqop: the parent's value on the left), as its checks use.
    SELECT string_agg(format('p.%I OPERATOR(%I.%s) NEW.%I', parent_fields[n], o.nspname, o.oprname, child_fields[n]),
                      ' AND ' ORDER BY n),
           string_agg(format('OLD.%I OPERATOR(%I.%s) c.%I', parent_fields[n], o.nspname, o.oprname, child_fields[n]),
                      ' AND ' ORDER BY n)
      INTO child_equals, parent_equals
      FROM (SELECT k.n, op.oprname, ns.nspname
              FROM unnest(fk.conpfeqop) WITH ORDINALITY AS k (opr, n)
              JOIN pg_operator op ON op.oid = k.opr
              JOIN pg_namespace ns ON ns.oid = op.oprnamespace) o;
    SELECT string_agg(format('NEW.%I IS NOT NULL', f), ' AND '), string_agg(format('NEW.%I', f), ', '),
           string_agg(format('OLD.%I', f), ', ')
      INTO new_present, new_changed, old_changed FROM unnest(child_fields) AS f;

    IF rule.primary_key_message <> '' THEN
        EXECUTE format($f$
CREATE FUNCTION system.%I() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $body$
BEGIN
    PERFORM 1 FROM ONLY %s p WHERE %s FOR KEY SHARE OF p;
    IF NOT FOUND THEN
        RAISE EXCEPTION USING ERRCODE = '23503', MESSAGE = %L, CONSTRAINT = %L, TABLE = TG_TABLE_NAME,
            SCHEMA = TG_TABLE_SCHEMA, DETAIL = pg_catalog.concat(%s, %L);
    END IF;
    RETURN NULL;
END
$body$$f$, functions[1], parent_table, child_equals, rule.primary_key_message, rule.constraint_name,
            system.referential_key_text('NEW', child_fields), format(' is not present in table "%s".', (SELECT relname FROM pg_class WHERE oid = fk.confrelid)));
        EXECUTE format('REVOKE ALL ON FUNCTION system.%I() FROM PUBLIC', functions[1]);
        EXECUTE format('CREATE TRIGGER %I AFTER INSERT ON %s FOR EACH ROW WHEN (%s) EXECUTE FUNCTION system.%I()',
                       left('RI_Chyba_c_' || rule.constraint_name, 63), child_table, new_present, functions[1]);
        EXECUTE format('CREATE TRIGGER %I AFTER UPDATE OF %s ON %s FOR EACH ROW WHEN (%s AND (%s) IS DISTINCT FROM (%s)) '
                       'EXECUTE FUNCTION system.%I()', left('RI_Chyba_u_' || rule.constraint_name, 63),
                       system.field_list(child_fields), child_table, new_present,
                       new_changed, old_changed, functions[1]);
    END IF;
    IF rule.cascade_message <> '' AND (rule.delete_rule = 2 OR rule.update_rule = 2) THEN
        EXECUTE format($f$
CREATE FUNCTION system.%I() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $body$
BEGIN
    PERFORM 1 FROM ONLY %s c WHERE %s LIMIT 1 FOR KEY SHARE OF c;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = '23503', MESSAGE = %L, CONSTRAINT = %L, TABLE = %L, SCHEMA = %L,
            DETAIL = pg_catalog.concat(%s, %L);
    END IF;
    RETURN NULL;
END
$body$$f$, functions[2], child_table, parent_equals, rule.cascade_message, rule.constraint_name,
            (SELECT relname FROM pg_class WHERE oid = fk.conrelid),
            (SELECT n.nspname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = fk.conrelid),
            system.referential_key_text('OLD', parent_fields),
            format(' is still referenced from table "%s".', (SELECT relname FROM pg_class WHERE oid = fk.conrelid)));
        EXECUTE format('REVOKE ALL ON FUNCTION system.%I() FROM PUBLIC', functions[2]);
        IF rule.delete_rule = 2 THEN
            EXECUTE format('CREATE TRIGGER %I AFTER DELETE ON %s FOR EACH ROW WHEN (%s) EXECUTE FUNCTION system.%I()',
                           left('RI_Chyba_d_' || rule.constraint_name, 63), parent_table,
                           (SELECT string_agg(format('OLD.%I IS NOT NULL', f), ' AND ') FROM unnest(parent_fields) AS f),
                           functions[2]);
        END IF;
        IF rule.update_rule = 2 THEN
            EXECUTE format('CREATE TRIGGER %I AFTER UPDATE OF %s ON %s FOR EACH ROW WHEN (%s AND (%s) IS DISTINCT FROM (%s)) '
                           'EXECUTE FUNCTION system.%I()', left('RI_Chyba_e_' || rule.constraint_name, 63),
                           system.field_list(parent_fields), parent_table,
                           (SELECT string_agg(format('OLD.%I IS NOT NULL', f), ' AND ') FROM unnest(parent_fields) AS f),
                           (SELECT string_agg(format('NEW.%I', f), ', ') FROM unnest(parent_fields) AS f),
                           (SELECT string_agg(format('OLD.%I', f), ', ') FROM unnest(parent_fields) AS f), functions[2]);
        END IF;
    END IF;
END
$apply$;
