-- Lookups over the register's addresses and residences: the oldest resident of a flat, a building's
-- entrances, street and cadastral area, the office's municipality and district, and a
-- representative's name and address. The cases of the functions that read views of the view script
-- run once those views exist; until then they are skipped. The municipality and district names come
-- from the code-list dictionary's sample data.
BEGIN;
SELECT plan(31);

INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa) VALUES ('501522', 2, 0);
INSERT INTO CastiObc (IdCObce, NazCObce, cKU) VALUES ('0001', 'Stred', '820393'), ('0002', 'Dolná Ves', '820393');
INSERT INTO Ulice (IdUlica, NazUlica, IdCObce) VALUES ('0011', 'Hlavná', '0001');
-- Addresses 1 to 4 are the representatives' shapes; 5 to 8 one building with four entrances.
INSERT INTO Adresy (IdObce, IdCObce, CisDomu, IdUlice, CisOrien, CisOrienZn, PSC, IdKU) VALUES
    ('501522', '0001', 12, '0011', 5, NULL, '93005', '820393'),
    ('501522', '0002', 123, NULL, NULL, NULL, '93005', NULL),
    ('501522', NULL, 77, NULL, NULL, NULL, '93005', NULL),
    ('501522', NULL, 78, NULL, NULL, NULL, NULL, NULL),
    ('501522', '0001', 40, NULL, NULL, NULL, NULL, '820407'),
    ('501522', '0001', 40, '0011', 10, NULL, NULL, '820407'),
    ('501522', '0001', 40, '0011', 2, NULL, NULL, '820407'),
    ('501522', '0001', 40, '0011', 1, NULL, NULL, '820393');
UPDATE OcU SET IdAdresa = 1;

INSERT INTO Osoby (RC1, RC2, TitulPred, TitulZa, Priezv, Meno, DatNar, ObcanSR) VALUES
    ('700001', '0001', 'Ing.', NULL, 'Kováč', 'Peter', '1950-01-01', TRUE),
    ('700002', '0002', NULL, NULL, 'Alt', 'Anna', '1950-01-01', TRUE),
    ('700003', '0003', NULL, NULL, 'Mladý', 'Jozef', '1990-01-01', TRUE),
    ('700004', '0004', NULL, NULL, 'Bez', 'Adresy', '1900-01-01', TRUE),
    ('700005', '0005', NULL, NULL, 'Dočasný', 'Karol', '1940-01-01', TRUE),
    ('700006', '0006', NULL, 'PhD.', 'Nový', 'Ján', '1980-01-01', TRUE),
    ('700007', '0007', NULL, NULL, 'Tretí', 'Ivan', '1980-01-01', TRUE),
    ('700008', '0008', NULL, NULL, 'Štvrtý', 'Ivan', NULL, TRUE),
    ('800001', '0001', NULL, NULL, 'Smith', 'John', '1970-01-01', FALSE);
INSERT INTO TP (RC1, RC2, IdAdresa, CisByt, TP_Bez) VALUES
    ('700001', '0001', 1, '1', FALSE), ('700002', '0002', 1, '1', FALSE), ('700003', '0003', 1, NULL, FALSE),
    ('700004', '0004', 1, '1', TRUE), ('700006', '0006', 2, NULL, FALSE), ('700007', '0007', 3, NULL, FALSE),
    ('700008', '0008', 4, NULL, FALSE);
INSERT INTO PP (RC1, RC2, IdAdresa, CisByt, DatPrihl, PP_Do) VALUES ('700005', '0005', 1, '1', '2020-01-01', '2030-01-01');
INSERT INTO cTP (RC1, RC2, IdAdresa) VALUES ('800001', '0001', 2);
CALL sp_RA_Pobyty('700001', '0001');
CALL sp_RA_Pobyty('700002', '0002');
CALL sp_RA_Pobyty('700003', '0003');
CALL sp_RA_Pobyty('700004', '0004');
CALL sp_RA_Pobyty('700006', '0006');
CALL sp_RA_Pobyty('700007', '0007');
CALL sp_RA_Pobyty('700008', '0008');
CALL sp_RA_Pobyty('800001', '0001');

CREATE TEMP TABLE cases (n serial, call text, expected text, reads_views boolean);
INSERT INTO cases (call, expected, reads_views) VALUES
    -- Two born the same day: the first by list name. A residence without address is nobody's flat.
    ($$udf_Najstarsi_TP(1, '1')$$, 'Alt Anna', FALSE),
    ($$udf_Najstarsi_TP(1, NULL)$$, 'Mladý Jozef', FALSE),
    ($$udf_Najstarsi_TP(1, '')$$, 'Mladý Jozef', FALSE),
    ($$udf_Najstarsi_TP(2, '1')$$, '', FALSE),
    ($$udf_Najstarsi_TP(4, NULL)$$, 'Štvrtý Ivan', FALSE),
    ($$udf_Najstarsi_PP(1, '1')$$, 'Dočasný Karol', FALSE),
    ($$udf_Najstarsi_PP(1, '2')$$, '', FALSE),
    ($$udf_Najstarsi_TP_PP(1, '1')$$, 'Dočasný Karol', FALSE),
    ($$udf_Najstarsi_TP_PP(1, NULL)$$, 'Mladý Jozef', FALSE),
    -- The entrances in text order, the list beginning with a blank.
    ($$'[' || Vchody('0001', '40') || ']'$$, '[ 1, 10, 2]', FALSE),
    ($$'[' || Vchody('0001', '12') || ']'$$, '[ 5]', FALSE),
    ($$'[' || Vchody('0001', '41') || ']'$$, '[]', FALSE),
    ($$'[' || Vchody('00011', '40') || ']'$$, '[]', FALSE),
    ($$Budova_Ulica('0001', 40)$$, 'Hlavná', FALSE),
    ($$Budova_Ulica('0002', 123)$$, '', FALSE),
    ($$Budova_KatUz('0001', 40)$$, 'Gabčíkovo', TRUE),
    ($$Budova_KatUz('0001', 41)$$, '', FALSE),
    ('OcU_Obec()', 'Gabčíkovo', TRUE),
    ('OcU_Okres()', 'Dunajská Streda', TRUE),
    ('AktObec()', 'Gabčíkovo', TRUE),
    ('AktOkres()', 'Dunajská Streda', TRUE),
    -- The three address shapes, and no comma without a postal code.
    ($$udf_Zastupca('700001', '0001')$$, 'Ing. Peter Kováč, Hlavná 12/5, 93005  Gabčíkovo', TRUE),
    ($$udf_Zastupca('700006', '0006')$$, 'Ján Nový, PhD., Dolná Ves 123, 93005  Gabčíkovo', TRUE),
    ($$udf_Zastupca('700007', '0007')$$, 'Ivan Tretí, Gabčíkovo 77,93005', TRUE),
    ($$udf_Zastupca('700008', '0008')$$, 'Ivan Štvrtý, Gabčíkovo 78', TRUE),
    ($$udf_Zastupca('700005', '0005')$$, 'Karol Dočasný, Hlavná 12/5, 93005  Gabčíkovo', TRUE),
    ($$udf_Zastupca('800001', '0001')$$, 'John Smith, Dolná Ves 123, 93005  Gabčíkovo', TRUE),
    ($$udf_Zastupca('799999', '9999')$$, '', TRUE);

CREATE TEMP TABLE views AS
SELECT bool_and(to_regclass(v) IS NOT NULL) AS present
  FROM unnest(ARRAY['v_adresy', 'v_statcis_obce', 'v_tp_pp_ctp_dist']) v;
SELECT is(test_support.text_of(call), expected, call) FROM cases, views WHERE present OR NOT reads_views ORDER BY n;
SELECT skip('the view script has not created the views these functions read', count(*)::integer)
  FROM cases, views WHERE reads_views AND NOT present HAVING count(*) > 0;

-- The lookups by birth number and by flat refuse over-long arguments (before reading anything).
SELECT throws_ok($$SELECT udf_Najstarsi_TP(32768, '1')$$, '22003', NULL, 'an address beyond a Short');
SELECT throws_ok($$SELECT udf_Najstarsi_PP(1, '1234')$$, '22001', NULL, 'a flat number over 3 characters');
SELECT throws_ok($$SELECT udf_Zastupca('7000011', '0001')$$, '22001', NULL, 'a birth number part over 6 characters');

SELECT * FROM finish();
ROLLBACK;
