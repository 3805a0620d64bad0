-- sp_CreateIndex90 and the primary key chosen by Table_Primary_Key.
BEGIN;
SELECT plan(22);

CREATE TABLE srvt_osoby (RC1 char(6), RC2 char(4), Meno char(24), Vek smallint);
CALL sp_CreateIndex90('srvt_Osoby', 'srvt_Osoby.adi', 'OSOBY_RC', 'RC1;RC2', '', 2051, 512, '');
CALL sp_CreateIndex90('SRVT_OSOBY', 'srvt_Osoby.adi', 'Meno', ' Meno ', '', 2, 512, '');
CALL sp_CreateIndex90('srvt_osoby', '', 'VEK', 'Vek', NULL, 2, 512, NULL);

SELECT is((SELECT array_agg((tag, index_file, key_expression, key_columns, options, page_size, index_name)::text ORDER BY tag)
           FROM system.indexes WHERE table_name = 'srvt_osoby'::regclass),
          ARRAY['(Meno,srvt_Osoby.adi," Meno ",{meno},2,512,srvt_osoby_meno)',
                '(OSOBY_RC,srvt_Osoby.adi,RC1;RC2,"{rc1,rc2}",2051,512,srvt_osoby_osoby_rc)',
                '(VEK,srvt_osoby.adi,Vek,{vek},2,512,srvt_osoby_vek)'],
          'the declared tags read back from system.indexes');
SELECT is(indexdef, expected, 'index ' || name)
FROM (VALUES ('srvt_osoby_osoby_rc', 'CREATE UNIQUE INDEX srvt_osoby_osoby_rc ON public.srvt_osoby USING btree (rc1, rc2)'),
             ('srvt_osoby_meno', 'CREATE INDEX srvt_osoby_meno ON public.srvt_osoby USING btree (meno)')) AS c (name, expected)
JOIN pg_indexes ON indexname = name;

INSERT INTO srvt_osoby VALUES ('010101', '1234', 'A', 1);
SELECT throws_ok($$INSERT INTO srvt_osoby VALUES ('010101', '1234', 'B', 2)$$, '23505', NULL,
                 'a unique tag refuses a second row with the same key');

SELECT throws_ok(format('CALL sp_CreateIndex90(%L, %L, %L, %L, %L, %s, 512, %L)', t, 'f.adi', tag, expr, cond, opts, coll),
                 code, NULL, description)
FROM (VALUES ('srvt_nothing', 'T1', 'Meno', '', 2, '', '42P01', 'an unknown table is refused'),
             ('srvt_osoby', 'T2', 'Nobody', '', 2, '', '42703', 'an unknown field is refused'),
             ('srvt_osoby', 'T3', 'RC1;RC1', '', 2, '', '42701', 'a field twice in a key is refused'),
             ('srvt_osoby', 'T4', 'upper(Meno)', '', 2, '', '42703', 'an expression is no field and is refused'),
             ('srvt_osoby', 'osoby_rc', 'Meno', '', 2, '', '42710', 'a tag that exists in another case is refused'),
             ('srvt_osoby', 'T5', 'Meno', '', 4, '', '22023', 'an unsupported option is refused'),
             ('srvt_osoby', 'T6', 'Meno', '', -1, '', '22023', 'a negative option is refused'),
             ('srvt_osoby', 'T7', 'Meno', 'Vek > 1', 2, '', '0A000', 'a condition is refused'),
             ('srvt_osoby', 'T8', 'Meno', '', 2, 'GENERAL', '0A000', 'a collation is refused'),
             ('srvt_osoby', '', 'Meno', '', 2, '', '22023', 'an empty tag is refused'))
    AS c (t, tag, expr, cond, opts, coll, code, description);

-- A tag name carrying SQL is only a name.
CALL sp_CreateIndex90('srvt_osoby', 'f.adi', 'x"; DROP TABLE srvt_osoby; --', 'Vek', '', 2, 512, '');
SELECT ok(to_regclass('srvt_osoby') IS NOT NULL AND EXISTS (SELECT FROM system.indexes WHERE tag = 'x"; DROP TABLE srvt_osoby; --'),
          'a tag carrying SQL is created verbatim and nothing is executed');

-- The primary key: a UNIQUE NULLS NOT DISTINCT index while a key field may be NULL, the primary key once all are NOT NULL.
CALL sp_ModifyTableProperty('srvt_osoby', 'Table_Primary_Key', 'osoby_rc', 'APPEND_FAIL', 'srvt_osobyfail');
SELECT ok((SELECT indnullsnotdistinct AND NOT indisprimary FROM pg_index WHERE indexrelid = 'srvt_osoby_osoby_rc'::regclass),
          'a key over nullable fields is unique with NULL equal to NULL');
INSERT INTO srvt_osoby VALUES (NULL, NULL, 'C', 3);
SELECT throws_ok($$INSERT INTO srvt_osoby VALUES (NULL, NULL, 'D', 4)$$, '23505', NULL, 'so a second NULL key is refused');
DELETE FROM srvt_osoby WHERE rc1 IS NULL;
CALL sp_ModifyFieldProperty('srvt_osoby', 'RC1', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'srvt_osobyfail');
SELECT ok(NOT (SELECT indisprimary FROM pg_index WHERE indexrelid = 'srvt_osoby_osoby_rc'::regclass),
          'one NOT NULL field of two does not make the primary key');
CALL sp_ModifyFieldProperty('srvt_osoby', 'RC2', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'srvt_osobyfail');
SELECT ok((SELECT indisprimary AND NOT indnullsnotdistinct FROM pg_index WHERE indexrelid = 'srvt_osoby_osoby_rc'::regclass),
          'with all key fields NOT NULL the tag is the primary key');
CALL sp_ModifyFieldProperty('srvt_osoby', 'RC2', 'Field_Can_Be_Null', 'True', 'APPEND_FAIL', 'srvt_osobyfail');
SELECT ok((SELECT indisunique AND NOT indisprimary AND indnullsnotdistinct FROM pg_index WHERE indexrelid = 'srvt_osoby_osoby_rc'::regclass),
          'a key field that may be NULL again turns the primary key back into the unique tag');
CALL sp_ModifyFieldProperty('srvt_osoby', 'RC2', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'srvt_osobyfail');
CALL sp_CreateIndex90('srvt_osoby', 'srvt_Osoby.adi', 'MENO_U', 'Meno', '', 2051, 512, '');
CALL sp_ModifyTableProperty('srvt_osoby', 'Table_Primary_Key', 'meno_u', 'APPEND_FAIL', 'srvt_osobyfail');
SELECT is((SELECT array_agg((indexrelid::regclass, indisunique, indisprimary, indnullsnotdistinct)::text ORDER BY indexrelid::regclass::text)
           FROM pg_index WHERE indexrelid IN ('srvt_osoby_osoby_rc'::regclass, 'srvt_osoby_meno_u'::regclass)),
          ARRAY['(srvt_osoby_meno_u,t,f,t)', '(srvt_osoby_osoby_rc,t,f,f)'],
          'another primary key tag takes the key; the former one stays a unique index');
SELECT throws_ok($$CALL sp_ModifyTableProperty('srvt_osoby', 'Table_Primary_Key', 'MENO', 'APPEND_FAIL', 'srvt_osobyfail')$$,
                 '22023', NULL, 'a tag that is not unique cannot be the primary key');

SELECT * FROM finish();
ROLLBACK;
