-- The print views, on the small register of test_support.view_register(): the person, the printable
-- address, the representative, the dates and the report's month and year.
BEGIN;
SELECT plan(17);

SELECT test_support.view_register();
-- Children represented by their father (1), their mother (2) and by a stored text (0).
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, DatNar, ObcanSR, KodZastupca, Zastupca, OtecRC1, OtecRC2, MatkaRC1, MatkaRC2) VALUES
    ('150101', '0001', 'Novák', 'Tomáš', '2015-01-01', TRUE, 1, 'uložený text', '800101', '1234', '900101', '0001'),
    ('160202', '0002', 'Nováková', 'Ema', '2016-02-02', TRUE, 2, 'uložený text', '800101', '1234', '900101', '0001'),
    ('170303', '0003', 'Nový', 'Adam', '2017-03-03', TRUE, 0, 'Opatrovník Jozef', '800101', '1234', NULL, NULL);
INSERT INTO TP (RC1, RC2, IdAdresa, CisByt, TP_Bez, DatPrihl, PrveTP) VALUES
    ('150101', '0001', 4, '1', FALSE, '2015-03-10', TRUE),
    ('160202', '0002', 4, '1', FALSE, '2016-11-30', TRUE),
    ('170303', '0003', 4, '1', FALSE, '2017-03-03', TRUE);
INSERT INTO PP (RC1, RC2, IdAdresa, DatPrihl, PP_Do, DatSkonc) VALUES
    ('150101', '0001', 3, '2020-01-01', '2030-01-01', NULL),
    ('160202', '0002', 3, '2020-01-01', '2030-01-01', '2021-06-30');
INSERT INTO ZP (RC1, RC2, Obec, Stat, PobytOd, PobytDo, DatSkonc) VALUES
    ('150101', '0001', 'Wien', 'Rakúsko', '2021-01-01', '2022-01-01', NULL),
    ('900101', '0001', 'Praha', 'Česko', '2021-01-01', NULL, NULL);
INSERT INTO VyradUM (RC1, RC2, Priezv, Meno, TitulPred, TitulZa, DatNar, DatUmr, KodZastupca, Zastupca, TP_DatPrihl,
                     TP_Obec, TP_Cast, TP_Ulica, TP_CisDomu, TP_CisOrien, TP_CisOrienZn, PorCis) VALUES
    ('400101', '0001', 'Zomrelý', 'Jozef', ' Ing. ', NULL, '1940-01-01', '2020-07-07', 2, 'Syn Peter', '1999-03-04',
     'Dunajská Streda', 'Stred', 'Hlavná', 100, 14, NULL, 17);
INSERT INTO VyradTP (RC1, RC2, Priezv, Meno, DatNar, KodZastupca, Zastupca, TP_DatPrihl, TP_DatSkonc, TP_Obec,
                     TP_CisOrien, TP_CisOrienZn, PorCis_Prist, PorCis_Odst, Vzdel_Odst, Dovod_Odst, NvTP_Obec, NvTP_Zahr,
                     ObcanSR) VALUES
    ('410101', '0001', 'Odišiel', 'Ján', '1941-01-01', 1, 'Otec', '2011-05-05', '2013-09-09', 'Dunajská Streda', 7, 'a',
     3, 44, 2, 5, 'Wien', TRUE, NULL);
INSERT INTO VyradPP (RC1, RC2, Priezv, Meno, PP_DatPrihl, PP_Do, PP_DatSkonc, PP_Obec, PP_Cast, PP_CisOrien, TP_Obec) VALUES
    ('420101', '0001', 'Prechodný', 'Ivan', '2018-01-01', '2019-01-01', '2018-06-30', 'Dunajská Streda', 'Stred', NULL,
     'Galanta');
INSERT INTO VyradZP (RC1, RC2, Priezv, Meno, ZP_PobytOd, ZP_PobytDo, ZP_DatSkonc, ZP_Obec, ZP_Stat, TP_Obec, TP_CisOrien,
                     TP_CisOrienZn) VALUES
    ('430101', '0001', 'Zahraničný', 'Karol', '2015-01-01', '2016-01-01', '2015-12-31', 'Győr', 'Maďarsko', 'Dunajská Streda', NULL, NULL),
    ('440101', '0001', 'Zahraničná', 'Klára', '2015-01-01', '2016-01-01', '2015-08-01', 'Győr', 'Maďarsko', 'Dunajská Streda', 5, 'a');

CREATE TEMP TABLE cases (query text, expected text, what text);
INSERT INTO cases VALUES
    ($$SELECT TitulPred, TitulZa, Titul, RC, Obec, NazCObce, CisDomu, NazUlica, CisOrien, CisByt, PCD, PSC, Okres, Stat, Zahr,
              ObyvDatPrihl, NvTP_Obec, NvTP_Cast, NvTP_Ulica, NvTP_CisDomu, NvTP_CisOrien, NvTP_CisByt, NvTP_Okres,
              NvTP_Stat, NvTP_Zahr, MM, YYYY
         FROM v_TlacTP WHERE RC1 = '800101'$$,
     'Ing.|PhD.|Ing. PhD.|800101/1234|Dunajská Streda|Stred|100|Hlavná|12b|12a|NULL|92901|Dunajská Streda|'
     'Slovenská republika|false|2014-02-03|Dunajská Streda|Stred|Hlavná|100|12b|12a|Dunajská Streda|'
     'Slovenská republika|false|02|2014',
     'v_TlacTP: the printable address, repeated as the new residence; February'),
    ($$SELECT Obec, NazCObce, CisDomu, NazUlica, CisOrien, CisByt, PCD, PSC, Okres, NvTP_Obec, NvTP_Cast, NvTP_CisOrien
         FROM v_TlacTP WHERE RC1 = '900101'$$,
     'Dunajská Streda|NULL|NULL|NULL|NULL|NULL|NULL|NULL|Dunajská Streda|Dunajská Streda|NULL|NULL',
     'v_TlacTP without an address: the office municipality, no address, the district of the address carried'),
    ($$SELECT Titul, CisOrien, MM, YYYY FROM v_TlacTP WHERE RC1 = '850202'$$, '|NULL|11|2010',
     'v_TlacTP: no titles, no orientation number; November'),
    ($$SELECT RC1, KodZastupca, Zastupca FROM v_TlacTP WHERE RC1 IN ('150101', '160202', '170303') ORDER BY RC1$$,
     '150101|1|Ing. Ján Novák, PhD., Hlavná 100/12b, 92901  Dunajská Streda ; '
     '160202|2|Mária Kováčová, Dunajská Streda ,92901 ; 170303|0|Opatrovník Jozef',
     'v_TlacTP: the father, the mother, the stored text as the representative'),
    ($$(SELECT RC1, Zastupca FROM v_TlacPP WHERE RC1 IN ('150101', '160202') ORDER BY RC1)
       UNION ALL SELECT RC1, Zastupca FROM v_TlacZP WHERE RC1 = '150101'$$,
     '150101|Ing. Ján Novák, PhD., Hlavná 100/12b, 92901  Dunajská Streda ; 160202|Mária Kováčová, Dunajská Streda ,92901 ; '
     '150101|Ing. Ján Novák, PhD., Hlavná 100/12b, 92901  Dunajská Streda',
     'v_TlacPP and v_TlacZP: the representative'),
    ($$SELECT RC1, Obec, NazCObce, CisDomu, NazUlica, CisOrien, Stat, Zahr, PP_Do, DatSkonc, PotvrdDatSkonc FROM v_TlacPP
        WHERE RC1 IN ('150101', '160202') ORDER BY RC1$$,
     '150101|Dunajská Streda|Stred|100|Hlavná|14|Slovenská republika|false|2030-01-01|NULL|2030-01-01 ; '
     '160202|Dunajská Streda|Stred|100|Hlavná|14|Slovenská republika|false|2030-01-01|2021-06-30|2021-06-30',
     'v_TlacPP: PotvrdDatSkonc is the planned end while the residence is open'),
    ($$SELECT CisOrien FROM v_TlacPP WHERE RC1 = '800101'$$, 'NULL', 'v_TlacPP: an address without an orientation number'),
    ($$SELECT Obec, NazCObce, CisDomu, CisOrien, PCD, Okres, Stat, Zahr, DatPrihl, PP_Do, PotvrdDatSkonc, TP_Obec, TP_Cast,
              TP_Ulica, TP_CisDomu, TP_CisOrien, TP_CisByt, TP_Okres, TP_Stat, TP_PSC, TP_Zahr, Suhlas
         FROM v_TlacZP WHERE RC1 = '150101'$$,
     'Wien||||||Rakúsko|true|2021-01-01|2022-01-01|2022-01-01|Dunajská Streda|Malé Blahovo|Krátka|101|2|1|'
     'Dunajská Streda|Slovenská republika|92901|false|',
     'v_TlacZP: the residence abroad and the current permanent address'),
    ($$SELECT PotvrdDatSkonc, TP_Obec, TP_Cast, TP_Ulica, TP_CisOrien, TP_PSC, TP_Okres FROM v_TlacZP WHERE RC1 = '900101'$$,
     'NULL|Dunajská Streda|NULL|NULL|NULL|NULL|Dunajská Streda',
     'v_TlacZP of a person without an address: the office municipality'),
    ($$SELECT TitulPred, Titul, KodZastupca, Zastupca, Obec, NazCObce, CisOrien, DatSkonc, PotvrdDatSkonc, ObyvDatPrihl,
              PorCis, MM, YYYY
         FROM v_TlacVyradUM$$,
     'Ing.|Ing.|0|Syn Peter|Dunajská Streda|Stred|14|2020-07-07|2020-07-07|1999-03-04|17|03|1999',
     'v_TlacVyradUM: the stored representative, the date of death as the end'),
    ($$SELECT ObcanSR, KodZastupca, Zastupca, CisOrien, DatPrihl, ObyvDatPrihl, DatSkonc, PotvrdDatSkonc, Vzdel, Dovod,
              PorCis, MM, YYYY, NvTP_Obec, NvTP_Zahr
         FROM v_TlacVyradTP$$,
     'false|0|Otec|7a|2011-05-05|2013-09-09|2013-09-09|2013-09-09|2|5|44|09|2013|Wien|true',
     'v_TlacVyradTP: the report data of the departure'),
    ($$SELECT Obec, NazCObce, CisOrien, DatPrihl, PP_Do, DatSkonc, PotvrdDatSkonc, TP_Obec FROM v_TlacVyradPP$$,
     'Dunajská Streda|Stred|NULL|2018-01-01|2019-01-01|2018-06-30|2018-06-30|Galanta', 'v_TlacVyradPP'),
    ($$SELECT RC1, Obec, NazCObce, Okres, Stat, Zahr, ZP_DatSkonc, PotvrdDatSkonc, TP_CisOrien, TP_Zahr, ZaznamO
         FROM v_TlacVyradZP ORDER BY RC1$$,
     '430101|Győr|||Maďarsko|true|2015-12-31|2015-12-31||false| ; 440101|Győr|||Maďarsko|true|2015-08-01|2015-08-01|5a|false|',
     'v_TlacVyradZP: an empty orientation number when there was none');
SELECT is(test_support.rows_text(query), expected, what) FROM cases;

-- A residence whose person is missing still prints.
ALTER TABLE TP DROP CONSTRAINT tp_osoby;
INSERT INTO TP (RC1, RC2, IdAdresa, DatPrihl) VALUES ('111111', '1111', 4, '2015-01-01');
SELECT is(test_support.rows_text($$SELECT Priezv, Titul, KodZastupca, Zastupca, RC, Obec, CisOrien FROM v_TlacTP
                                   WHERE RC1 = '111111'$$),
          'NULL||NULL|NULL|111111/1111|Dunajská Streda|2', 'v_TlacTP of a person missing from Osoby');

-- Each print view reads its rows once: as many rows as the table it prints.
SELECT is((SELECT count(*) FROM v_TlacTP), (SELECT count(*) FROM TP), 'v_TlacTP: one row per permanent residence');
SELECT is((SELECT count(*) FROM v_TlacZP), (SELECT count(*) FROM ZP), 'v_TlacZP: one row per residence abroad');
SELECT is((SELECT count(*) FROM v_TlacPP), (SELECT count(*) FROM PP), 'v_TlacPP: one row per temporary residence');

SELECT * FROM finish();
ROLLBACK;
