-- sp_CreateReferentialIntegrity: foreign keys with cascade and restrict, and their messages.
BEGIN;
SELECT plan(27);

CREATE TABLE srvt_osoby (RC1 char(6), RC2 char(4));
CREATE TABLE srvt_tp (RC1 char(6), RC2 char(4), Pozn char(10));
CREATE TABLE srvt_zp (RC1 char(6), RC2 char(4));
CALL sp_CreateIndex90('srvt_osoby', 'srvt_osoby.adi', 'OSOBY_RC', 'RC1;RC2', '', 2051, 512, '');
CALL sp_CreateIndex90('srvt_tp', 'srvt_tp.adi', 'IDX_RC', 'RC1;RC2', '', 2051, 512, '');
CALL sp_CreateIndex90('srvt_tp', 'srvt_tp.adi', 'POZN', 'Pozn', '', 2, 512, '');
CALL sp_CreateIndex90('srvt_zp', 'srvt_zp.adi', 'IDX_RC', 'RC1;RC2', '', 2051, 512, '');
CALL sp_ModifyTableProperty('srvt_osoby', 'Table_Primary_Key', 'OSOBY_RC', 'APPEND_FAIL', 'srvt_osobyfail');
CALL sp_ModifyTableProperty('srvt_tp', 'Table_Primary_Key', 'IDX_RC', 'APPEND_FAIL', 'srvt_tpfail');
CALL sp_ModifyFieldProperty('srvt_osoby', 'RC1', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'srvt_osobyfail');
CALL sp_ModifyFieldProperty('srvt_osoby', 'RC2', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'srvt_osobyfail');

CALL sp_CreateReferentialIntegrity('srvt_TP_Osoby', 'srvt_osoby', 'srvt_tp', 'idx_rc', 1, 2, NULL, '',
                                   'srvt_TP_Osoby: Chyba pri kaskad. aktualizacii');
CALL sp_CreateReferentialIntegrity('srvt_ZP_TP', 'srvt_tp', 'srvt_zp', 'IDX_RC', 1, 2, NULL,
                                   'TP_ZP: Chyba (Primary Key Violation)', 'TP_ZP: Chyba pri kaskad. aktualizacii');

SELECT is((SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE conname = 'srvt_zp_tp'),
          'FOREIGN KEY (rc1, rc2) REFERENCES srvt_tp(rc1, rc2) ON UPDATE CASCADE ON DELETE RESTRICT',
          'a rule is a foreign key with its name, cascading updates and restricting deletes');
SELECT ok((SELECT indnullsnotdistinct FROM pg_index WHERE indexrelid = 'srvt_tp_idx_rc'::regclass),
          'a parent key that may hold NULL serves a rule too');

INSERT INTO srvt_osoby VALUES ('010101', '1111');
INSERT INTO srvt_tp VALUES ('010101', '1111');
INSERT INTO srvt_zp VALUES ('010101', '1111');
UPDATE srvt_osoby SET RC2 = '2222';
SELECT is((SELECT array_agg(RC2 ORDER BY t)::text FROM (SELECT 'tp' AS t, RC2 FROM srvt_tp UNION ALL SELECT 'zp', RC2 FROM srvt_zp) x),
          '{2222,2222}', 'a changed person number cascades into the residence and on into its child');
-- Every client gets the rule's own text from the server, with the foreign key's SQLSTATE; a rule
-- without a text for the case keeps the server's own message.
SELECT throws_ok(statement, '23503', message, description)
FROM (VALUES ($$DELETE FROM srvt_tp$$, 'TP_ZP: Chyba pri kaskad. aktualizacii',
              'a parent with children cannot be deleted: the rule''s cascade text'),
             ($$INSERT INTO srvt_zp VALUES ('020202', '1111')$$, 'TP_ZP: Chyba (Primary Key Violation)',
              'a child without parent is refused: the rule''s primary-key text'),
             ($$UPDATE srvt_zp SET RC1 = '030303'$$, 'TP_ZP: Chyba (Primary Key Violation)',
              'so is a child whose key changes to one without parent'),
             ($$DELETE FROM srvt_osoby$$, 'srvt_TP_Osoby: Chyba pri kaskad. aktualizacii',
              'a rule with a cascade text only gives it for the parent'),
             ($$INSERT INTO srvt_tp VALUES ('040404', '1111')$$,
              'insert or update on table "srvt_tp" violates foreign key constraint "srvt_tp_osoby"',
              'and the server''s own message for the child')) AS c (statement, message, description);
SELECT lives_ok($$WITH person AS (INSERT INTO srvt_osoby VALUES ('050505', '1111'))
                  INSERT INTO srvt_tp VALUES ('050505', '1111')$$,
                'a parent written by the same statement counts, as for the foreign key');
SELECT is((SELECT array_agg(DISTINCT r.rolname::text) FROM pg_proc p JOIN pg_roles r ON r.oid = p.proowner
            WHERE p.pronamespace = 'system'::regnamespace AND p.prosecdef
              AND p.proname IN (SELECT unnest(system.referential_text_functions(constraint_name))
                                  FROM system.relations WHERE name NOT ILIKE 'srvt%')),
          ARRAY['DB:Owner'], 'the register''s text triggers run as the owner of its tables, no superuser');
SELECT lives_ok($$INSERT INTO srvt_tp VALUES (NULL, NULL)$$, 'a child key that is NULL needs no parent');
DELETE FROM srvt_zp;
SELECT lives_ok($$DELETE FROM srvt_tp WHERE RC1 = '010101'$$, 'without children the parent may go');

SELECT is(system.referential_message(name, parent_delete), message, description)
FROM (VALUES ('srvt_zp_tp', false, 'TP_ZP: Chyba (Primary Key Violation)', 'the primary-key message for a child without parent'),
             ('srvt_zp_tp', true, 'TP_ZP: Chyba pri kaskad. aktualizacii', 'the cascade message for a parent change'),
             ('SRVT_ZP_TP', true, 'TP_ZP: Chyba pri kaskad. aktualizacii', 'found without regard to case'),
             ('srvt_tp_osoby', false, NULL, 'an empty message is none'),
             ('srvt_no_rule', false, NULL, 'an unknown constraint has none')) AS c (name, parent_delete, message, description);
SELECT ok(has_function_privilege('public', 'system.referential_message(text, boolean)', 'EXECUTE'),
          'every principal may ask for a rule''s message');

CREATE TABLE srvt_cp (RC1 char(6), RC2 char(4));
CALL sp_CreateIndex90('srvt_cp', 'srvt_cp.adi', 'IDX_RC', 'RC1;RC2', '', 2, 512, '');
INSERT INTO srvt_cp VALUES ('010101', '2222'), ('030303', '3333'), (NULL, '4444');
CALL sp_CreateReferentialIntegrity('srvt_cP_Osoby', 'srvt_osoby', 'srvt_cp', 'IDX_RC', 1, 2, 'srvt_cpfail', '', '');
SELECT is((SELECT array_agg(RC1)::text FROM srvt_cpfail), '{030303}', 'with a fail table, children without parent move there');

SELECT throws_ok(format('CALL sp_CreateReferentialIntegrity(%L, %L, %L, %L, %s, %s, NULL, %L, %L)', n, p, c, tag, u, d, '', ''),
                 code, NULL, description)
FROM (VALUES ('srvt_zp_TP', 'srvt_tp', 'srvt_zp', 'IDX_RC', 1, 2, '42710', 'a rule name that exists in another case'),
             ('srvt_r1', 'srvt_zp', 'srvt_tp', 'IDX_RC', 1, 2, '42704', 'a parent without primary key'),
             ('srvt_r2', 'srvt_osoby', 'srvt_tp', 'POZN', 1, 2, '42830', 'a child tag of another shape'),
             ('srvt_r3', 'srvt_osoby', 'srvt_tp', 'IDX_RC', 9, 2, '22023', 'an unknown update rule'),
             ('srvt_r4', 'srvt_osoby', 'srvt_tp', 'IDX_RC', 1, 0, '22023', 'an unknown delete rule')) AS c (n, p, c, tag, u, d, code, description);

-- Lifting a rule by dropping its foreign key lifts its texts too.
SAVEPOINT lifted;
ALTER TABLE srvt_zp DROP CONSTRAINT srvt_zp_tp;
SELECT lives_ok($$INSERT INTO srvt_zp VALUES ('060606', '1111')$$, 'a rule whose foreign key is dropped refuses nothing');
ROLLBACK TO SAVEPOINT lifted;

DROP TABLE srvt_zp;
SELECT is((SELECT count(*) FROM system.relations WHERE name ILIKE 'srvt_zp_tp')
          + (SELECT count(*) FROM system.indexes WHERE index_name LIKE 'srvt_zp%')
          + (SELECT count(*) FROM pg_proc WHERE proname LIKE 'rule\_%srvt\_zp\_tp'), 0::bigint,
          'a dropped table takes its tags and rules with it, and the rules'' text triggers');
SELECT lives_ok($$DELETE FROM srvt_tp$$, 'the parent of a dropped child is deleted without a trigger left behind');

SELECT * FROM finish();
ROLLBACK;
