-- The lookups the residence triggers ask: udf_IdAdresaPP_TP, udf_IdAdresaTP_PP and udf_TP_PP.
BEGIN;
SELECT plan(33);

-- Runs one statement: its SQLSTATE when it fails, otherwise 'ok'.
CREATE FUNCTION pg_temp.state(sql text) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE sql;
    RETURN 'ok';
EXCEPTION WHEN OTHERS THEN
    RETURN SQLSTATE;
END $$;

INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa) VALUES ('500011', 2, 0);
INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0001', 'Stred');
INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0001', 1), ('500011', '0001', 2);
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR)
SELECT '30000' || n, '000' || n, 'Občan', 'Číslo ' || n, TRUE FROM generate_series(1, 9) n;
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR) VALUES ('400001', '0001', 'Cudzinec', 'John', FALSE);

-- 300001 permanent at 1 flat 1; 300002 at 1 without flat; 300003 without address (carried at 1).
INSERT INTO TP (RC1, RC2, IdAdresa, CisByt, TP_Bez) VALUES
    ('300001', '0001', 1, '1', FALSE), ('300002', '0002', 1, NULL, FALSE), ('300003', '0003', 1, NULL, TRUE);
-- 300004 temporary at 2 flat 3; 300005 at 2 without flat.
INSERT INTO PP (RC1, RC2, IdAdresa, CisByt, DatPrihl, PP_Do) VALUES
    ('300004', '0004', 2, '3', '2020-01-01', '2030-01-01'), ('300005', '0005', 2, NULL, '2020-01-01', '2030-01-01');

-- Both address lookups: TRUE on the same address and flat (NULL flat = empty), FALSE for a
-- permanent residence without address (udf_IdAdresaPP_TP only), otherwise NULL.
CREATE TEMP TABLE address_cases (fn text, rc1 text, rc2 text, id int, flat text, expected boolean);
INSERT INTO address_cases VALUES
    ('udf_IdAdresaPP_TP', '300001', '0001', 1, '1', TRUE),
    ('udf_IdAdresaPP_TP', '300001', '0001', 1, '1  ', TRUE),
    ('udf_IdAdresaPP_TP', '300001', '0001', 1, '2', NULL),
    ('udf_IdAdresaPP_TP', '300001', '0001', 2, '1', NULL),
    ('udf_IdAdresaPP_TP', '300001', '0001', NULL, '1', NULL),
    ('udf_IdAdresaPP_TP', '300001', '0002', 1, '1', NULL),
    ('udf_IdAdresaPP_TP', '300002', '0002', 1, NULL, TRUE),
    ('udf_IdAdresaPP_TP', '300002', '0002', 1, '', TRUE),
    ('udf_IdAdresaPP_TP', '300002', '0002', 1, '1', NULL),
    ('udf_IdAdresaPP_TP', '300003', '0003', 1, NULL, FALSE),
    ('udf_IdAdresaPP_TP', '300003', '0003', 2, '7', FALSE),
    ('udf_IdAdresaPP_TP', '300004', '0004', 2, '3', NULL),
    ('udf_IdAdresaPP_TP', '300001', '0001', 40000, '1', NULL),
    ('udf_IdAdresaPP_TP', '300003', '0003', 40000, NULL, FALSE),
    ('udf_IdAdresaTP_PP', '300004', '0004', 2, '3', TRUE),
    ('udf_IdAdresaTP_PP', '300004', '0004', 2, '4', NULL),
    ('udf_IdAdresaTP_PP', '300004', '0004', 1, '3', NULL),
    ('udf_IdAdresaTP_PP', '300004', '0004', 2, NULL, NULL),
    ('udf_IdAdresaTP_PP', '300005', '0005', 2, '', TRUE),
    ('udf_IdAdresaTP_PP', '300005', '0005', 2, NULL, TRUE),
    ('udf_IdAdresaTP_PP', '300005', '0005', 2, '5', NULL),
    ('udf_IdAdresaTP_PP', '300001', '0001', 1, '1', NULL);
SELECT is(CASE fn WHEN 'udf_IdAdresaPP_TP' THEN udf_IdAdresaPP_TP(rc1, rc2, id, flat)
                  ELSE udf_IdAdresaTP_PP(rc1, rc2, id, flat) END, expected,
          format('%s(%s/%s, %s, %L)', fn, rc1, rc2, coalesce(id::text, 'NULL'), flat))
  FROM address_cases;

-- udf_TP_PP: TRUE only for a person with a TP or PP row whose TP or PP flag is set.
CALL sp_RA_Pobyty('300001', '0001');               -- TP row, TP flag set
                                                    -- 300002: TP row, flags never refreshed
UPDATE Osoby SET TP = TRUE WHERE RC1 = '300006';   -- flag without a row
INSERT INTO PP (RC1, RC2, IdAdresa, DatPrihl, PP_Do) VALUES ('300007', '0007', 1, '2020-01-01', '2030-01-01');
INSERT INTO cTP (RC1, RC2, IdAdresa) VALUES ('400001', '0001', 2);
CREATE TEMP TABLE tp_pp_cases (rc1 text, rc2 text, expected boolean, what text);
INSERT INTO tp_pp_cases VALUES
    ('300001', '0001', TRUE, 'a TP row and the TP flag'),
    ('300007', '0007', TRUE, 'a PP row and the PP flag its trigger set'),
    ('300002', '0002', NULL, 'a TP row whose flag is not set'),
    ('300006', '0006', NULL, 'the TP flag without a row'),
    ('400001', '0001', NULL, 'a foreigner'),
    ('399999', '0009', NULL, 'nobody');
SELECT is(udf_TP_PP(rc1, rc2), expected, 'udf_TP_PP: ' || what) FROM tp_pp_cases;

-- Over-long arguments are refused, not compared cut.
CREATE TEMP TABLE width_cases (sql text, expected text);
INSERT INTO width_cases VALUES
    ($$SELECT udf_TP_PP('3000011', '0001')$$, '22001'),
    ($$SELECT udf_TP_PP('300001', '00011')$$, '22001'),
    ($$SELECT udf_IdAdresaPP_TP('300001', '0001', 1, '1234')$$, '22001'),
    ($$SELECT udf_IdAdresaTP_PP('300004', '0004', 32768, '3')$$, '22003'),
    ($$SELECT udf_IdAdresaTP_PP('300004  ', '0004', 2, '3  ')$$, 'ok');
SELECT is(pg_temp.state(sql), expected, sql) FROM width_cases;

SELECT * FROM finish();
ROLLBACK;
