-- The procedures that keep derived data in step: sp_Udrzba_Osoby (every person's residence flags),
-- sp_RA_PP_PrTP and sp_RA_PP_NvTP (the permanent address on the temporary residence).
BEGIN;
SELECT plan(10);

SELECT test_support.sample_municipality();
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR) VALUES
    ('700001', '0001', 'Trvalý', 'A', TRUE), ('700002', '0002', 'Prechodný', 'B', TRUE),
    ('700003', '0003', 'Bez', 'C', TRUE), ('700004', '0004', 'Nikde', 'D', TRUE),
    ('700005', '0005', 'Prázdny', 'E', TRUE), ('800001', '0001', 'Cudzinec', 'F', FALSE);
INSERT INTO TP (RC1, RC2, IdAdresa, CisByt, TP_Bez) VALUES
    ('700001', '0001', 1, '5', FALSE), ('700003', '0003', 3, NULL, TRUE);
INSERT INTO PP (RC1, RC2, IdAdresa, CisByt, DatPrihl, PP_Do, TP_Obec, TP_Zahr) VALUES
    ('700001', '0001', 4, '1', '2024-01-01', '2030-01-01', 'starý', TRUE),
    ('700002', '0002', 4, '2', '2024-01-01', '2030-01-01', 'starý', TRUE),
    ('700003', '0003', 4, '3', '2024-01-01', '2030-01-01', 'starý', TRUE);
INSERT INTO cTP (RC1, RC2, IdAdresa) VALUES ('800001', '0001', 2);

-- Flags that say nothing (NULL), say the opposite, or are right.
UPDATE Osoby SET TP = NULL, PP = NULL, ZP = NULL, cTP = NULL;
UPDATE Osoby SET TP = TRUE, PP = FALSE, ZP = FALSE, cTP = FALSE WHERE RC1 = '700004';
UPDATE Osoby SET TP = FALSE, PP = FALSE, ZP = FALSE, cTP = FALSE WHERE RC1 = '700002';
CALL sp_Udrzba_Osoby();
SELECT is((SELECT string_agg(RC1 || (TP, PP, ZP, cTP)::text, ' ' ORDER BY RC1) FROM Osoby),
          '700001(t,t,f,f) 700002(f,t,f,f) 700003(t,t,f,f) 800001(f,f,f,t)',
          'sp_Udrzba_Osoby sets every person''s flags and deletes the persons without a residence');
-- An update moves a row: the row versions stay where they are when nothing is written.
SELECT set_config('test.rows', (SELECT string_agg(ctid::text, ' ' ORDER BY RC1) FROM Osoby), true);
CALL sp_Udrzba_Osoby();
SELECT is((SELECT string_agg(ctid::text, ' ' ORDER BY RC1) FROM Osoby), current_setting('test.rows'),
          'on consistent data it changes no row');

-- sp_RA_PP_PrTP: the address of the TP row, or the municipality for a residence without address.
CALL sp_RA_PP_PrTP('700001', '0001');
SELECT results_eq($$SELECT TP_Obec::text, TP_Cast::text, TP_Ulica::text, TP_CisDomu::text, TP_CisOrien::text, TP_CisByt::text,
                           TP_Okres::text, TP_Stat::text, TP_PSC::text, TP_Zahr FROM PP WHERE RC1 = '700001'$$,
                  $$VALUES ('Gabčíkovo', 'Stred', 'Hlavná', '100', '12b', '5', 'Dunajská Streda', 'Slovenská republika', '93005', FALSE)$$,
                  'sp_RA_PP_PrTP writes the permanent address onto the temporary residence');
CALL sp_RA_PP_PrTP('700003', '0003');
SELECT results_eq($$SELECT TP_Obec::text, TP_Okres::text, TP_Stat::text, TP_Zahr,
                           num_nulls(TP_Cast, TP_Ulica, TP_CisDomu, TP_CisOrien, TP_CisByt, TP_PSC) FROM PP WHERE RC1 = '700003'$$,
                  $$VALUES ('Gabčíkovo', 'Dunajská Streda', 'Slovenská republika', FALSE, 6)$$,
                  'for a residence without address the municipality and district, the rest empty');
CALL sp_RA_PP_PrTP('700002', '0002');
SELECT is((SELECT TP_Obec::text FROM PP WHERE RC1 = '700002'), 'starý', 'without a TP row it changes nothing');
SELECT lives_ok($$CALL sp_RA_PP_PrTP('800001', '0001')$$, 'without either row it does nothing');

-- sp_RA_PP_NvTP: only for a person without TP and with PP.
CREATE FUNCTION pg_temp.nvtp(p1 text, p2 text) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
    CALL sp_RA_PP_NvTP(p1, p2, 'Nitra', 'Zobor', 'Dlhá', '5', '6b', '2', 'Nitra', 'Slovenská republika', '94901', FALSE);
    RETURN test_support.rows_text(format('SELECT TP_Obec, TP_Cast, TP_Ulica, TP_CisDomu, TP_CisOrien, TP_CisByt, TP_Okres,
                                                 TP_Stat, TP_PSC, TP_Zahr FROM PP WHERE RC1 = %L AND RC2 = %L', p1, p2));
END $$;
SELECT is(pg_temp.nvtp('700002', '0002'), 'Nitra|Zobor|Dlhá|5|6b|2|Nitra|Slovenská republika|94901|false',
          'sp_RA_PP_NvTP writes the new permanent address for a person without TP');
SELECT is(pg_temp.nvtp('700001', '0001'), 'Gabčíkovo|Stred|Hlavná|100|12b|5|Dunajská Streda|Slovenská republika|93005|false',
          'and changes nothing for a person who still has a TP row');
SELECT throws_ok($$CALL sp_RA_PP_NvTP('700002', '0002', repeat('x', 51), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)$$,
                 '22001', NULL, 'an over-long value is refused');
SELECT is((SELECT TP_Obec::text FROM PP WHERE RC1 = '700002'), 'Nitra', 'and leaves the row');

SELECT * FROM finish();
ROLLBACK;
