-- The archive tables: updates by the old key (key changes included), DatZmeny, keys and NULL rules.
BEGIN;
SELECT plan(20);

INSERT INTO VyradUM (RC1, RC2, Priezv, Meno, DatUmr) VALUES ('500101', '1234', 'Starý', 'Ján', '2020-05-05');
INSERT INTO VyradTP (RC1, RC2, DatNar, TP_DatPrihl, TP_DatSkonc) VALUES
    ('500101', '1234', '1950-01-01', '1990-01-01', '2000-01-01'),
    ('500101', '1234', '1950-01-01', '2000-01-01', '2010-01-01');
INSERT INTO VyradPP (RC1, RC2, PP_DatPrihl, PP_DatSkonc) VALUES
    ('500101', '1234', '2001-01-01', '2002-01-01'), ('500101', '1234', NULL, '2003-01-01');
INSERT INTO VyradZP (RC1, RC2, ZP_PobytOd, ZP_DatSkonc) VALUES
    ('500101', '1234', '2001-01-01', '2002-01-01'), (NULL, NULL, '2004-01-01', '2005-01-01');

-- DatZmeny: NULL becomes today, a date is kept, in each table.
CREATE TEMP TABLE datzmeny_cases (tbl text, given text, expected date);
INSERT INTO datzmeny_cases VALUES
    ('VyradUM', 'NULL', current_date), ('VyradUM', '''2005-05-05''', '2005-05-05'),
    ('VyradTP', 'NULL', current_date), ('VyradPP', '''2006-06-06''', '2006-06-06'),
    ('VyradZP', 'NULL', current_date);
CREATE FUNCTION pg_temp.datzmeny_after(tbl text, given text) RETURNS date LANGUAGE plpgsql AS $$
DECLARE d date;
BEGIN
    EXECUTE format('UPDATE %s SET DatZmeny = %s WHERE RC1 = %L', tbl, given, '500101');
    EXECUTE format('SELECT max(DatZmeny) FROM %s WHERE RC1 = %L', tbl, '500101') INTO d;
    RETURN d;
END $$;
SELECT is(pg_temp.datzmeny_after(tbl, given), expected, tbl || ' updated with DatZmeny ' || given)
  FROM datzmeny_cases;

-- A key change moves the row; the other row of the person stays.
UPDATE VyradTP SET TP_DatPrihl = '1991-01-01' WHERE TP_DatPrihl = '1990-01-01';
SELECT results_eq('SELECT TP_DatPrihl FROM VyradTP ORDER BY 1', $$VALUES ('1991-01-01'::date), ('2000-01-01')$$,
                  'changing TP_DatPrihl moves the row to the new key and leaves the other');
SELECT is(test_support.sqlstate_of($$UPDATE VyradTP SET TP_DatPrihl = '2000-01-01' WHERE TP_DatPrihl = '1991-01-01'$$),
          '23505', 'a key change onto another row''s key is refused');

-- Rows whose key holds a NULL are not found, so their update changes nothing.
UPDATE VyradPP SET PP_Obec = 'Nikde' WHERE PP_DatSkonc = '2003-01-01';
SELECT is((SELECT PP_Obec FROM VyradPP WHERE PP_DatSkonc = '2003-01-01'), NULL, 'a VyradPP row with no PP_DatPrihl is not updated');
UPDATE VyradZP SET ZP_Obec = 'Nikde' WHERE ZP_DatSkonc = '2005-01-01';
SELECT is((SELECT ZP_Obec FROM VyradZP WHERE ZP_DatSkonc = '2005-01-01'), NULL, 'a VyradZP row with no birth number is not updated');

-- Keys and NULL rules.
CREATE TEMP TABLE insert_cases (n int, sql text, expected text);
INSERT INTO insert_cases VALUES
    (1, $$INSERT INTO VyradUM (RC1, RC2, Priezv, Meno, DatUmr) VALUES ('500101', '1234', 'X', 'Y', '2021-01-01')$$, '23505'),
    (2, $$INSERT INTO VyradTP (RC1, RC2, DatNar, TP_DatPrihl, TP_DatSkonc) VALUES ('500101', '1234', '1950-01-01', '2011-01-01', '2012-01-01')$$, 'ok'),
    (3, $$INSERT INTO VyradTP (RC1, RC2, TP_DatPrihl, TP_DatSkonc) VALUES ('1', '1', '2011-01-01', '2012-01-01')$$, '23502'),
    (4, $$INSERT INTO VyradUM (RC1, RC2, Priezv, Meno) VALUES ('1', '1', 'X', 'Y')$$, '23502'),
    (5, $$INSERT INTO VyradPP (PP_DatSkonc) VALUES ('2012-01-01')$$, 'ok'),
    (6, $$INSERT INTO VyradZP (RC1, RC2) VALUES ('1', '1')$$, '23502'),
    (7, $$INSERT INTO VyradTP (RC1, RC2, DatNar, TP_DatSkonc) VALUES ('1', '1', '1950-01-01', '2012-01-01')$$, '23502'),
    (8, $$INSERT INTO VyradTP (RC1, RC2, DatNar, TP_DatPrihl) VALUES ('1', '1', '1950-01-01', '2011-01-01')$$, '23502'),
    (9, $$INSERT INTO VyradUM (RC1, RC2, Meno, DatUmr) VALUES ('1', '1', 'Y', '2021-01-01')$$, '23502'),
    (10, $$INSERT INTO VyradUM (RC1, RC2, Priezv, DatUmr) VALUES ('1', '1', 'X', '2021-01-01')$$, '23502'),
    (11, $$INSERT INTO VyradPP (RC1, RC2, PP_DatPrihl) VALUES ('1', '1', '2011-01-01')$$, '23502');
SELECT is(test_support.sqlstate_of(sql), expected, 'archive insert case ' || n) FROM insert_cases ORDER BY n;

SELECT * FROM finish();
ROLLBACK;
