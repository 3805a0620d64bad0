-- Electoral tables: the district rules mark maintenance; ranges, defaults, messages and keys.
BEGIN;
SELECT plan(23);

INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa) VALUES ('500011', 1, 0);
INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0001', 'Stred');
INSERT INTO Ulice (IdUlica, NazUlica, IdCObce) VALUES ('0001', 'Hlavná', '0001');

-- Every insert, update and delete of a rule sets Udrzba, also when it changes nothing udf_Okrsok reads.
CREATE TEMP TABLE udrzba_cases (n int, sql text);
INSERT INTO udrzba_cases VALUES
    (1, $$INSERT INTO Okr_Def (Pc, IdentUl, IdUlica) VALUES ('01', 1, '0001')$$),
    (2, $$UPDATE Okr_Def SET CisDomu_P = CisDomu_P$$),
    (3, $$DELETE FROM Okr_Def$$);
CREATE FUNCTION pg_temp.marks(sql text) RETURNS boolean LANGUAGE plpgsql AS $$
BEGIN
    UPDATE OcU SET Udrzba = FALSE;
    EXECUTE sql;
    RETURN (SELECT Udrzba FROM OcU);
END $$;
SELECT is(pg_temp.marks(sql), TRUE, 'district rule case ' || n || ' sets Udrzba') FROM udrzba_cases ORDER BY n;
SELECT is((SELECT (Version_Major, Version_Minor)::text FROM OcU), '(1,2)', 'and the office row keeps the dictionary''s version');

-- Defaults of a new rule.
INSERT INTO Okr_Def (Pc, IdCObce) VALUES ('02', '0001');
SELECT is((SELECT (IdentUl, Okrsok)::text FROM Okr_Def WHERE Pc = '02'), '(0,1)', 'a new rule gets IdentUl 0 and Okrsok 1');

INSERT INTO VPreukaz (DruhVolby, DatumVolby, RC1, RC2, TP_Obec, Okrsok, DatumVydania)
VALUES (1, '2024-01-01', '1', '1', 'Obec', 1, '2024-01-01');

CREATE TEMP TABLE write_cases (n int, sql text, expected text);
INSERT INTO write_cases VALUES
    (1, $$INSERT INTO Okr_Def (Pc, IdentUl, IdUlica) VALUES ('03', 2, '0001')$$, 'ok'),
    (2, $$INSERT INTO Okr_Def (Pc, IdentUl, IdUlica) VALUES ('03', 3, '0001')$$, '23514 Zadajte platný kód pre idntifikátor'),
    (3, $$INSERT INTO Okr_Def (Pc, Okrsok) VALUES ('03', 100)$$, '23514 Neplatné číslo okrsku'),
    (4, $$INSERT INTO Okr_Def (Pc, CisDomu_Od) VALUES ('03', 100000)$$, '23514 Zadajte platné číslo domu'),
    (5, $$INSERT INTO Okr_Def (Pc) VALUES ('00')$$, '23514 Neplatné poradové číslo pravidla'),
    (6, $$INSERT INTO Okr_Def (Pc) VALUES ('1')$$, 'ok'),
    (7, $$INSERT INTO Okr_Def (Pc) VALUES ('02')$$, '23505'),
    (8, $$INSERT INTO Okrsky (Okrsok, NazVolM, IdAdresa) VALUES (0, 'Škola', 1)$$, '23514 Neplatné číslo okrsku'),
    (9, $$INSERT INTO Adresy (IdObce, CisDomu, Okrsok) VALUES ('500011', 1, 0)$$, 'ok'),
    (10, $$INSERT INTO VPreukaz (DruhVolby, DatumVolby, RC1, RC2, TP_Obec, Okrsok, DatumVydania) VALUES (8, '2024-01-01', '1', '1', 'Obec', 1, '2024-01-01')$$,
         '23514 Neplatné číslo druhu volieb/referenda'),
    -- A missing value answers with the field's message.
    (11, $$INSERT INTO Okrsky (Okrsok, IdAdresa) VALUES (1, 1)$$, '23514 Neplatný názov volebnej miestnosti'),
    (12, $$INSERT INTO Okrsky (Okrsok, NazVolM, IdAdresa) VALUES (NULL, 'Škola', 1)$$, '23514 Neplatné číslo okrsku'),
    (13, $$INSERT INTO Okr_Def (Pc) VALUES (NULL)$$, '23514 Neplatné poradové číslo pravidla'),
    (14, $$INSERT INTO Okr_Def (Pc, IdentUl) VALUES ('03', NULL)$$, '23514 Zadajte platný kód pre idntifikátor'),
    (15, $$INSERT INTO VPreukaz (DruhVolby, DatumVolby, RC1, RC2, TP_Obec, Okrsok, DatumVydania) VALUES (NULL, '2024-01-01', '1', '1', 'Obec', 1, '2024-01-01')$$,
         '23514 Neplatné číslo druhu volieb/referenda'),
    -- One card per kind and date of election and person.
    (16, $$INSERT INTO VPreukaz (DruhVolby, DatumVolby, RC1, RC2, TP_Obec, Okrsok, DatumVydania) VALUES (1, '2024-01-01', '1', '1', 'Iná', 2, '2024-02-02')$$, '23505'),
    (17, $$INSERT INTO VPreukaz (DruhVolby, DatumVolby, RC1, RC2, TP_Obec, Okrsok, DatumVydania) VALUES (4, '2024-01-01', '1', '1', 'Obec', 1, '2024-01-01')$$, 'ok'),
    (18, $$INSERT INTO VPreukaz (DruhVolby, DatumVolby, RC1, RC2, TP_Obec, Okrsok, DatumVydania) VALUES (1, '2024-06-01', '1', '1', 'Obec', 1, '2024-01-01')$$, 'ok');
SELECT is(CASE WHEN expected = '23505' THEN left(test_support.attempt(sql), 5) ELSE test_support.attempt(sql) END,
          expected, 'electoral write case ' || n)
  FROM write_cases ORDER BY n;

SELECT * FROM finish();
ROLLBACK;
