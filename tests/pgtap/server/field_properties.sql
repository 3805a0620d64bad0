-- sp_ModifyFieldProperty and sp_ModifyTableProperty: rules, defaults, messages, comments, fail tables.
BEGIN;
SELECT plan(33);

CREATE TABLE srvt_ulice (IdUlica char(4), NazUlica char(30), Okrsok smallint, LenACO boolean, Obyv char(4), Pozn char(20));
CALL sp_CreateIndex90('srvt_ulice', 'srvt_ulice.adi', 'IDULICA', 'IdUlica', '', 2051, 512, '');

-- The statements of a table script, as the table script writes them.
CALL sp_ModifyTableProperty('srvt_ulice', 'Table_Auto_Create', 'True', 'APPEND_FAIL', 'srvt_ulicefail');
CALL sp_ModifyTableProperty('srvt_ulice', 'Table_Primary_Key', 'IDULICA', 'APPEND_FAIL', 'srvt_ulicefail');
CALL sp_ModifyTableProperty('srvt_ulice', 'Table_Default_Index', 'idulica', 'APPEND_FAIL', 'srvt_ulicefail');
CALL sp_ModifyTableProperty('srvt_ulice', 'Table_Permission_Level', '2', 'APPEND_FAIL', 'srvt_ulicefail');
CALL sp_ModifyTableProperty('srvt_ulice', 'Table_Memo_Block_Size', '8', 'APPEND_FAIL', 'srvt_ulicefail');
CALL sp_ModifyTableProperty('srvt_ulice', 'Comment', 'Ulice; ''obce''', 'APPEND_FAIL', 'srvt_ulicefail');
CALL sp_ModifyTableProperty('srvt_ulice', 'Triggers_Disabled', 'False', 'APPEND_FAIL', 'srvt_ulicefail');
CALL sp_ModifyFieldProperty('srvt_ulice', 'IdUlica', 'Field_Min_Value', '0001', 'APPEND_FAIL', 'srvt_ulicefail');
CALL sp_ModifyFieldProperty('srvt_ulice', 'IdUlica', 'Field_Max_Value', '9999', 'APPEND_FAIL', 'srvt_ulicefail');
CALL sp_ModifyFieldProperty('srvt_ulice', 'IdUlica', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'srvt_ulicefail');
CALL sp_ModifyFieldProperty('srvt_ulice', 'IdUlica', 'Field_Default_Value', '0001', 'APPEND_FAIL', 'srvt_ulicefail');
CALL sp_ModifyFieldProperty('srvt_ulice', 'IdUlica', 'Field_Validation_Msg', '''Neplatný kód ulice''', 'APPEND_FAIL', 'srvt_ulicefail');
CALL sp_ModifyFieldProperty('srvt_ulice', 'IdUlica', 'Comment', 'Kód ulice', 'APPEND_FAIL', 'srvt_ulicefail');
CALL sp_ModifyFieldProperty('srvt_ulice', 'NazUlica', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'srvt_ulicefail');
CALL sp_ModifyFieldProperty('srvt_ulice', 'Okrsok', 'Field_Min_Value', '0', 'APPEND_FAIL', 'srvt_ulicefail');
CALL sp_ModifyFieldProperty('srvt_ulice', 'Okrsok', 'Field_Max_Value', '99', 'APPEND_FAIL', 'srvt_ulicefail');
CALL sp_ModifyFieldProperty('srvt_ulice', 'Okrsok', 'Field_Default_Value', '0', 'APPEND_FAIL', 'srvt_ulicefail');
CALL sp_ModifyFieldProperty('srvt_ulice', 'LenACO', 'Field_Default_Value', 'Yes', 'APPEND_FAIL', 'srvt_ulicefail');
CALL sp_ModifyFieldProperty('srvt_ulice', 'Obyv', 'Field_Min_Value', '2012', 'APPEND_FAIL', 'srvt_ulicefail');
CALL sp_ModifyFieldProperty('srvt_ulice', 'Obyv', 'Field_Default_Value', '2012', 'APPEND_FAIL', 'srvt_ulicefail');

SELECT ok((SELECT indisprimary FROM pg_index WHERE indexrelid = 'srvt_ulice_idulica'::regclass),
          'the primary key tag with its NOT NULL field is the primary key');
SELECT ok((SELECT indisclustered FROM pg_index WHERE indexrelid = 'srvt_ulice_idulica'::regclass),
          'the default index orders the table when it is clustered');
SELECT is(obj_description('srvt_ulice'::regclass, 'pg_class'), 'Ulice; ''obce''', 'the table comment');
SELECT is(col_description('srvt_ulice'::regclass, 1), 'Kód ulice', 'the field comment');
SELECT is((SELECT array_agg((property, value)::text ORDER BY property) FROM system.tableproperties
           WHERE table_name = 'srvt_ulice'::regclass),
          ARRAY['(Comment,"Ulice; ''obce''")', '(Table_Auto_Create,True)', '(Table_Default_Index,idulica)',
                '(Table_Memo_Block_Size,8)', '(Table_Permission_Level,2)', '(Table_Primary_Key,IDULICA)',
                '(Triggers_Disabled,False)'],
          'the table properties read back as given');
SELECT is((SELECT count(*) FROM system.fieldproperties WHERE table_name = 'srvt_ulice'::regclass), 13::bigint,
          'each field property is recorded');

INSERT INTO srvt_ulice (NazUlica) VALUES ('Hlavná');
SELECT is((SELECT (IdUlica, Okrsok, LenACO, Obyv)::text FROM srvt_ulice), '(0001,0,t,2012)',
          'defaults: digit text, number, "Yes", text');

-- Values against the rules: the field's message where it has one, PostgreSQL's own answer elsewhere.
SELECT throws_ok(format('INSERT INTO srvt_ulice (IdUlica, NazUlica, Okrsok, Obyv) VALUES (%s, %L, %s, %L)',
                        coalesce(quote_literal(id), 'NULL'), name, okrsok, obyv), code, message, description)
FROM (VALUES ('0000', 'A', 1, '2012', '23514', '''Neplatný kód ulice''', 'a Char field below its minimum "0001"'),
             ('A001', 'A', 1, '2012', '23514', '''Neplatný kód ulice''', 'a Char field above its maximum "9999", compared as text'),
             (NULL, 'A', 1, '2012', '23514', '''Neplatný kód ulice''', 'a NULL in a NOT NULL field with a message'),
             ('0002', NULL, 1, '2012', '23502', NULL, 'a NULL in a NOT NULL field without message'),
             ('0002', 'A', 100, '2012', '23514', NULL, 'a number above its maximum'),
             ('0002', 'A', -1, '2012', '23514', NULL, 'a number below its minimum'),
             ('0002', 'A', 1, '2011', '23514', NULL, 'a year text below its minimum')) AS c (id, name, okrsok, obyv, code, message, description);
SELECT lives_ok($$INSERT INTO srvt_ulice (IdUlica, NazUlica, Okrsok, Obyv) VALUES ('9999', 'B', 99, '2099')$$,
                'values at the limits are accepted');
SELECT throws_ok($$UPDATE srvt_ulice SET IdUlica = '0000' WHERE IdUlica = '9999'$$, '23514', '''Neplatný kód ulice''',
                 'an update is checked as well');

-- APPEND_FAIL moves rows that break a new rule into the fail table.
INSERT INTO srvt_ulice (IdUlica, NazUlica, Pozn) VALUES ('0003', 'C', NULL), ('0004', 'D', 'x');
CALL sp_ModifyFieldProperty('srvt_ulice', 'Pozn', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'srvt_ulicefail');
SELECT is((SELECT array_agg(IdUlica ORDER BY IdUlica)::text FROM srvt_ulicefail), '{0001,0003,9999}',
          'APPEND_FAIL moves the offending rows into the fail table');
SELECT is((SELECT array_agg(IdUlica)::text FROM srvt_ulice), '{0004}', 'and leaves the others');
SELECT throws_ok($$CALL sp_ModifyFieldProperty('srvt_ulice', 'Pozn', 'Field_Max_Value', 'a', 'RETURN_ERROR', '')$$,
                 '23514', NULL, 'RETURN_ERROR refuses a rule that rows already break');

-- A message set after the rules, and values that carry SQL, stay values.
CALL sp_ModifyFieldProperty('srvt_ulice', 'Okrsok', 'Field_Validation_Msg', 'Zlý okrsok''); DROP TABLE srvt_ulice; --', '', '');
SELECT throws_ok($$INSERT INTO srvt_ulice (IdUlica, NazUlica, Pozn, Okrsok) VALUES ('0005', 'E', 'x', 100)$$, '23514',
                 'Zlý okrsok''); DROP TABLE srvt_ulice; --', 'a message set after the rules joins them, verbatim');
CALL sp_ModifyFieldProperty('srvt_ulice', 'NazUlica', 'Field_Default_Value', 'O''Brien; DROP TABLE srvt_ulice', '', '');
INSERT INTO srvt_ulice (IdUlica, Pozn) VALUES ('0006', 'x');
SELECT is((SELECT rtrim(NazUlica) FROM srvt_ulice WHERE IdUlica = '0006'), 'O''Brien; DROP TABLE srvt_ulice',
          'a default carrying SQL is only a value');

-- Refusals.
SELECT throws_ok(format('CALL sp_ModifyFieldProperty(%L, %L, %L, %L, %L, %L)', t, f, p, v, o, 'srvt_ulicefail'), code, NULL, description)
FROM (VALUES ('srvt_none', 'IdUlica', 'Comment', 'x', 'APPEND_FAIL', '42P01', 'an unknown table'),
             ('srvt_ulice', 'None', 'Comment', 'x', 'APPEND_FAIL', '42703', 'an unknown field'),
             ('srvt_ulice', 'Okrsok', 'Field_Colour', 'x', 'APPEND_FAIL', '22023', 'an unknown property'),
             ('srvt_ulice', 'Okrsok', 'Field_Min_Value', 'one', 'APPEND_FAIL', '22023', 'a minimum that is no number'),
             ('srvt_ulice', 'LenACO', 'Field_Default_Value', 'Perhaps', 'APPEND_FAIL', '22023', 'a default that is no truth value'),
             ('srvt_ulice', 'Okrsok', 'Field_Can_Be_Null', 'Sometimes', 'APPEND_FAIL', '22023', 'a Field_Can_Be_Null that is no truth value'),
             ('srvt_ulice', 'Okrsok', 'Comment', 'x', 'MOVE_SOMEWHERE', '22023', 'an unknown validation option'),
             ('srvt_ulice', 'IdUlica', 'Field_Max_Value', '99999', 'APPEND_FAIL', '22001', 'a maximum longer than its Char field'),
             ('srvt_ulice', 'Pozn', 'Field_Default_Value', repeat('x', 21), 'APPEND_FAIL', '22001', 'a default longer than its Char field')) AS c (t, f, p, v, o, code, description);
SELECT throws_ok(format('CALL sp_ModifyTableProperty(%L, %L, %L, %L, %L)', 'srvt_ulice', p, v, 'APPEND_FAIL', 'srvt_ulicefail'),
                 code, NULL, description)
FROM (VALUES ('Table_Colour', 'x', '22023', 'an unknown table property'),
             ('Table_Primary_Key', 'NO_TAG', '42704', 'an unknown tag'),
             ('Table_Permission_Level', '7', '22023', 'a permission level out of range')) AS c (p, v, code, description);

SELECT * FROM finish();
ROLLBACK;
