-- The list views and the migration report, on the small register of test_support.view_register().
BEGIN;
SELECT plan(10);

SELECT test_support.view_register();
UPDATE TP SET PrveTP = FALSE, PrTP_Obec = 'Galanta', PrTP_Okres = 'Galanta', PrTP_Stat = 'Slovenská republika',
              PrTP_Zahr = FALSE, Vzdel = 3, Dovod = 1, PorCis = 12
 WHERE RC1 = '800101';
UPDATE TP SET PrveTP = TRUE WHERE RC1 = '850202';                                      -- a newborn
UPDATE TP SET PrveTP = FALSE, PrTP_Obec = 'Dunajská Streda   ' WHERE RC1 = '900101';   -- within the municipality
UPDATE PP SET DatSkonc = '2021-01-01' WHERE RC1 = '950303';
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, DatNar, ObcanSR) VALUES ('880808', '8888', 'Šťastný', 'Ľuboš', '1988-08-08', TRUE);
INSERT INTO TP (RC1, RC2, IdAdresa, DatPrihl, PrveTP, PrTP_Obec, PrTP_Zahr, PrTP_Stat) VALUES
    ('880808', '8888', 4, '2019-12-01', FALSE, NULL, TRUE, 'Rakúsko');                   -- came from abroad
INSERT INTO VyradUM (RC1, RC2, Priezv, Meno, DatNar, DatUmr, TP_DatPrihl, TP_Obec, TP_Okres, PrveTP, PrTP_Obec, PorCis) VALUES
    ('500505', '5555', 'Zomrelý', 'Jozef', '1950-06-01', '2000-05-31', '1990-04-01', 'Dunajská Streda', 'Dunajská Streda',
     FALSE, 'Trnava', 7),
    ('500606', '6666', 'Zomrelá', 'Alžbeta', '1930-01-01', '1999-01-01', '1960-01-01', 'Dunajská Streda', NULL,
     NULL, NULL, NULL);
INSERT INTO VyradTP (RC1, RC2, Priezv, Meno, DatNar, TP_DatPrihl, TP_DatSkonc, TP_Obec, TP_Okres, PrveTP, PrTP_Obec,
                     PrTP_Zahr, NvTP_Obec, NvTP_Zahr, PorCis_Prist, PorCis_Odst) VALUES
    ('510101', '1111', 'Domáci', 'Ján', '1951-01-01', '1995-01-01', '2005-01-01', 'Dunajská Streda', 'Dunajská Streda',
     FALSE, 'Nitra', FALSE, 'Galanta', FALSE, 4, 9),
    ('520202', '2222', 'Cestovateľ', 'Peter', '1952-02-02', '1996-02-02', '2006-02-02', 'Dunajská Streda',
     'Dunajská Streda', FALSE, 'Nitra', FALSE, 'Wien', TRUE, 5, 10),
    ('530303', '3333', 'Rodák', 'Eva', '2000-03-03', '2000-03-03', '2010-03-03', 'Dunajská Streda', 'Dunajská Streda',
     TRUE, NULL, NULL, 'Praha', TRUE, 6, 11),
    ('540404', '4444', 'Neznámy', 'Ivan', '1954-04-04', '1997-04-04', '2007-04-04', 'Dunajská Streda', 'Dunajská Streda',
     NULL, 'Nitra', FALSE, 'Galanta', FALSE, NULL, NULL);

CREATE TEMP TABLE cases (query text, expected text, what text);
INSERT INTO cases VALUES
    ($$SELECT RC1, NazCObce, CisDomu, CisByt, CisBytI, PSC, Obec, KUNazov, DatSkonc, TP_Bez, Trest, Vek > 0
         FROM v_TlacZozn_TP WHERE RC1 IN ('800101', '900101') ORDER BY RC1$$,
     '800101|Stred|100|12a|12|92901|Dunajská Streda|Dunajská Streda|NULL|false|0|true ; '
     '900101|NULL|NULL|NULL|NULL|NULL|Dunajská Streda|Dunajská Streda|NULL|true|0|true',
     'v_TlacZozn_TP: masked without an address'),
    ($$SELECT RC1, DatSkonc, Nepl, CisOrien FROM v_TlacZozn_PP ORDER BY RC1$$,
     format('800101|%s|false|NULL ; 950303|%s|true|14', current_date + 365, current_date - 1),
     'v_TlacZozn_PP: the planned end as DatSkonc, even beside a recorded end'),
    ($$SELECT RC1, Pobyt FROM v_TlacZozn_TPP WHERE RC1 = '800101' ORDER BY Pobyt DESC$$, '800101|TP ; 800101|PP',
     'v_TlacZozn_TPP: a person with both residences has two rows'),
    ($$SELECT RC1, NazCObce FROM v_TlacZozn_TPP_Dist ORDER BY RC1$$,
     '800101|Stred ; 850202|Malé Blahovo ; 880808|Malé Blahovo ; 900101|NULL ; 950303|Stred',
     'v_TlacZozn_TPP_Dist: one row per resident'),
    ($$SELECT RC, ObyvDatPrihl, PrveTP, NvTP_Obec, NvTP_Stat, NvTP_Zahr, Vzdel, Dovod, PorCis, Kartoteka, MM, YYYY
         FROM v_Obyv512_TP WHERE RC1 IN ('800101', '900101') ORDER BY RC1$$,
     '800101/1234|2014-02-03|false|Dunajská Streda|Slovenská republika|false|3|1|12|TP|02|2014 ; '
     '900101/0001|2014-03-03|false|Dunajská Streda|Slovenská republika|false|NULL|NULL|NULL|TP|03|2014',
     'v_Obyv512_TP: February 2014, the office municipality for a residence without an address'),
    ($$SELECT Kartoteka, RC1, ObyvDatPrihl, PrveTP, PrTP_Obec, PrTP_Zahr, NvTP_Obec, NvTP_Zahr, PorCis, MM, YYYY
         FROM v_TlacObyv512_All ORDER BY Kartoteka, RC1$$,
     'TP|800101|2014-02-03|false|Galanta|false|Dunajská Streda|false|12|02|2014 ; '
     'TP|880808|2019-12-01|false|NULL|true|Dunajská Streda|false|NULL|12|2019 ; '
     'UM|500505|1990-04-01|false|Trnava|NULL|Dunajská Streda|false|7|04|1990 ; '
     'VO|520202|2006-02-02|false|Dunajská Streda|false|Wien|true|10|02|2006 ; '
     'VO|530303|2010-03-03|false|Dunajská Streda|false|Praha|true|11|03|2010 ; '
     'VP|510101|1995-01-01|false|Nitra|false|Dunajská Streda|false|4|01|1995 ; '
     'VP|520202|1996-02-02|false|Nitra|false|Dunajská Streda|false|5|02|1996',
     'v_TlacObyv512_All: arrivals from elsewhere (TP, UM, VP) and departures abroad (VO); no newborn, no move within the municipality'),
    ($$SELECT Tabulka, RC1, PrveTP, PrTP_Obec, CisOrien FROM v_Hlasenie ORDER BY Tabulka, RC1$$,
     'TP|800101|false|Galanta|12b ; TP|850202|true||NULL ; TP|880808|false||2 ; TP|900101|false|Dunajská Streda|NULL ; '
     'VyradTP|510101|false|Nitra|NULL ; VyradTP|520202|false|Nitra|NULL ; VyradTP|530303|true||NULL ; '
     'VyradTP|540404|false|Nitra|NULL ; VyradUM|500505|false|Trnava|NULL ; VyradUM|500606|false||NULL',
     'v_Hlasenie: every permanent residence, PrveTP False and PrTP_Obec empty when unset');
SELECT is(test_support.rows_text(query), expected, what) FROM cases;

-- Rows that differ keep their place in the unions.
SELECT is((SELECT count(*)::integer FROM v_Hlasenie),
          (SELECT count(*)::integer FROM TP) + (SELECT count(*)::integer FROM VyradTP)
          + (SELECT count(*)::integer FROM VyradUM), 'v_Hlasenie: every permanent residence, current or archived');
-- The union lists keep every row.
SELECT is((SELECT count(*)::integer FROM v_TlacZozn_TPP), (SELECT count(*)::integer FROM TP) + (SELECT count(*)::integer FROM PP),
          'v_TlacZozn_TPP: every permanent and every temporary residence');
SELECT is((SELECT count(*)::integer FROM v_Obyv512_TP), (SELECT count(*)::integer FROM TP), 'v_Obyv512_TP: one record per residence');
SELECT * FROM finish();
ROLLBACK;
