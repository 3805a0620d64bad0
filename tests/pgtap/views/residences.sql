-- The residence and person views, and the functions that read them (the oldest resident of a flat,
-- the representative), on the small register of test_support.view_register().
BEGIN;
SELECT plan(37);

SELECT test_support.view_register();
-- A person without any residence; residences abroad (ended yesterday, ending today, open).
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR) VALUES ('600606', '6666', 'Bez', 'Pobytu', TRUE);
INSERT INTO ZP (RC1, RC2, Obec, Stat, PobytOd, PobytDo) VALUES
    ('800101', '1234', 'Wien', 'Rakúsko', '2020-01-01', current_date - 1),
    ('900101', '0001', 'Praha', 'Česko', '2021-01-01', NULL);

CREATE TEMP TABLE cases (query text, expected text, what text);
INSERT INTO cases VALUES
    ($$SELECT Pr_Meno, RC, TP_Bez, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn, NazCObce,
              IdCObce, IdUlice, CisByt, CisBytI, IdAdresa, Obec, PSC, IdKU, KUNazov, TP, PP, ZP
         FROM v_TP WHERE RC1 = '800101'$$,
     'Novák Ján, Ing. PhD.|800101/1234|false|Stred|100|Hlavná 12b|1|Hlavná|12|b|Stred|0001|0001|12a|12|1|'
     'Dunajská Streda|92901|832910|Dunajská Streda|true|true|true',
     'v_TP: a residence with its address'),
    ($$SELECT CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, NazCObce, IdCObce, CisByt, CisBytI, IdAdresa,
              Obec, PSC, KUNazov
         FROM v_TP WHERE RC1 = '900101'$$,
     'Dunajská Streda|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|Dunajská Streda|92901|Dunajská Streda',
     'v_TP without an address: the office municipality, no address columns, Obec and PSC of the address carried'),
    ($$SELECT Vek = date_part('year', age(current_date, DatNar)) FROM v_TP WHERE RC1 = '800101'$$, 'true',
     'v_TP: the age today'),
    ($$SELECT RC, Nepl FROM v_PP ORDER BY RC$$, '800101/1234|false ; 950303/3333|true',
     'v_PP: Nepl for a residence that ended yesterday and one that goes on'),
    ($$SELECT RC, Obec, Stat, Nepl, TP, ZP FROM v_ZP ORDER BY RC$$,
     '800101/1234|Wien|Rakúsko|true|true|true ; 900101/0001|Praha|Česko|false|true|true',
     'v_ZP: Nepl for an ended and an open residence abroad'),
    ($$SELECT RC, CObce_Obec, CisByt, CisBytI, Volby, VolbyEP, PrveVolbyEP FROM v_cTP$$,
     '700404/4444|Malé Blahovo|3|3|false|true|2009', 'v_cTP'),
    ($$SELECT RC1, Pobyt FROM v_RC_Pobyt WHERE RC1 = '800101' ORDER BY Pobyt$$, '800101|PP ; 800101|TP',
     'v_RC_Pobyt: two rows for a person with both residences'),
    ($$SELECT count(*) FROM v_TP_PP WHERE RC1 = '800101'$$, '2', 'v_TP_PP: both residences'),
    ($$SELECT RC1, CObce_Obec FROM v_TP_PP_Dist ORDER BY RC1$$,
     '800101|Stred ; 850202|Malé Blahovo ; 900101|Dunajská Streda ; 950303|Stred',
     'v_TP_PP_Dist: one row per resident, by the permanent address when the TP flag is set'),
    ($$SELECT RC1, CObce_Obec FROM v_TP_PP_NoTP_Bez ORDER BY RC1, CObce_Obec$$,
     '800101|Malé Blahovo ; 800101|Stred ; 850202|Malé Blahovo ; 950303|Stred',
     'v_TP_PP_NoTP_Bez leaves out the residence without an address and keeps every temporary one'),
    ($$SELECT RC1, TP, PP, ZP FROM v_TP_PP_cTP_Dist ORDER BY RC1$$,
     '700404|false|false|false ; 800101|true|true|true ; 850202|true|false|false ; 900101|true|false|true ; '
     '950303|false|true|false',
     'v_TP_PP_cTP_Dist: a foreigner with the flags False'),
    ($$SELECT RC1, TP_Je, PP_Je, ZP_Je, cTP_Je FROM v_TP_PP_ZP_Je WHERE RC1 IN ('600606', '700404', '800101') ORDER BY RC1$$,
     '600606|false|false|false|false ; 700404|false|false|false|true ; 800101|true|true|true|false',
     'v_TP_PP_ZP_Je: the presence of each residence'),
    ($$SELECT Pr_Meno, DatNar, TP, PP, ZP FROM v_RO_Osoby WHERE RC1 = '800101'$$,
     'Novák Ján, Ing. PhD.|1980-05-15|true|true|true', 'v_RO_Osoby'),
    -- The oldest resident of a flat.
    ($$SELECT udf_Najstarsi_TP(1, '12a'::bpchar), udf_Najstarsi_TP(1, NULL::bpchar), udf_Najstarsi_TP(4, ''::bpchar)$$,
     'Novák Ján, Ing. PhD.||', 'udf_Najstarsi_TP: a flat, an address whose only other resident has no address of its own, nobody'),
    ($$SELECT udf_Najstarsi_PP(3, '1'::bpchar), udf_Najstarsi_PP(3, NULL::bpchar)$$, 'Szabó Anna|',
     'udf_Najstarsi_PP: the flat number must match'),
    ($$SELECT udf_Najstarsi_TP_PP(2, NULL::bpchar), udf_Najstarsi_TP_PP(2, ''::bpchar)$$,
     'Novák Ján, Ing. PhD.|Novák Ján, Ing. PhD.', 'udf_Najstarsi_TP_PP: the older of a permanent and a temporary resident'),
    -- The representative's name and address.
    ($$SELECT udf_Zastupca('800101'::bpchar, '1234'::bpchar)$$,
     'Ing. Ján Novák, PhD., Hlavná 100/12b, 92901  Dunajská Streda', 'udf_Zastupca with a street'),
    ($$SELECT udf_Zastupca('850202'::bpchar, '2222'::bpchar)$$,
     'Peter Horváth, Malé Blahovo 200, 92901  Dunajská Streda', 'udf_Zastupca with a part of the municipality'),
    ($$SELECT udf_Zastupca('950303'::bpchar, '3333'::bpchar)$$,
     'Anna Szabó, Hlavná 100/14, 99999  Dunajská Streda', 'udf_Zastupca of a temporary resident'),
    ($$SELECT udf_Zastupca('700404'::bpchar, '4444'::bpchar)$$,
     'John Smith, Krátka 101/2, 92901  Dunajská Streda', 'udf_Zastupca of a foreigner'),
    ($$SELECT udf_Zastupca('900101'::bpchar, '0001'::bpchar)$$,
     'Mária Kováčová, Dunajská Streda ,92901', 'udf_Zastupca of a resident without an address'),
    ($$SELECT udf_Zastupca('600606'::bpchar, '6666'::bpchar)$$, '', 'udf_Zastupca of a person without residence');
SELECT is(test_support.rows_text(query), expected, what) FROM cases;

-- PP_Do today is not expired; a temporary resident whose TP flag is NULL is in no one-row-per-person view.
UPDATE PP SET PP_Do = current_date WHERE RC1 = '950303';
UPDATE Osoby SET TP = NULL WHERE RC1 = '950303';
SELECT is(test_support.rows_text($$SELECT Nepl FROM v_PP WHERE RC1 = '950303'$$), 'false', 'v_PP: ending today is not expired');
SELECT is(test_support.rows_text($$SELECT count(*) FROM v_TP_PP_Dist WHERE RC1 = '950303'$$
                                 || $$ UNION ALL SELECT count(*) FROM v_TP_PP_cTP_Dist WHERE RC1 = '950303'$$),
          '0 ; 0', 'a NULL TP flag leaves the temporary residence out of the one-row-per-person views');
-- The foreigner's flags do not matter in v_TP_PP_cTP_Dist.
UPDATE Osoby SET TP = TRUE, PP = TRUE, ZP = TRUE WHERE RC1 = '700404';
SELECT is(test_support.rows_text($$SELECT TP, PP, ZP FROM v_TP_PP_cTP_Dist WHERE RC1 = '700404'$$), 'false|false|false',
          'v_TP_PP_cTP_Dist: a foreigner is False whatever the flags say');

-- Residence rows whose person is missing (the rules that tie them to Osoby are lifted for this).
ALTER TABLE TP DROP CONSTRAINT tp_osoby;
ALTER TABLE PP DROP CONSTRAINT pp_osoby;
ALTER TABLE cTP DROP CONSTRAINT ctp_osoby;
INSERT INTO TP (RC1, RC2, IdAdresa, DatPrihl) VALUES ('111111', '1111', 4, '2015-01-01');
INSERT INTO PP (RC1, RC2, IdAdresa, CisByt, DatPrihl, PP_Do) VALUES ('222222', '2222', 4, '9', '2015-01-01', '2030-01-01');
INSERT INTO ZP (RC1, RC2, Stat) VALUES ('111111', '1111', 'Maďarsko');
INSERT INTO cTP (RC1, RC2, IdAdresa) VALUES ('333333', '3333', 4);
CREATE TEMP TABLE missing (view_name text, rc1 text);
INSERT INTO missing VALUES ('v_TP', '111111'), ('v_PP', '222222'), ('v_ZP', '111111'), ('v_cTP', '333333');
SELECT is(test_support.rows_text(format('SELECT Pr_Meno, Priezv, TitulPred, Vek FROM %s WHERE RC1 = %L', view_name, rc1)),
          'NULL|NULL|NULL|NULL', view_name || ' keeps a residence whose person is missing')
  FROM missing;
SELECT is(test_support.rows_text($$SELECT TP, PP, ZP FROM v_TP WHERE RC1 = '111111'$$), 'NULL|NULL|NULL',
          'v_TP: no flags for a missing person');

-- The archive: names and addresses as archived, the sort order of the archived part by its name.
INSERT INTO VyradTP (RC1, RC2, Priezv, Meno, TitulZa, DatNar, DatUmr, TP_DatPrihl, TP_DatSkonc, TP_Bez, TP_Obec,
                     TP_Cast, TP_Ulica, TP_CisDomu, TP_CisOrien, TP_CisOrienZn, TP_CisByt, NvTP_Obec) VALUES
    ('510101', '1111', 'Odišiel', 'Ján', 'CSc.', '1951-01-01', NULL, '1990-01-01', '2000-01-01', FALSE, 'Dunajská Streda',
     'Stred', 'Hlavná', 100, 12, 'b', '7b', 'Galanta'),
    ('510101', '1111', 'Odišiel', 'Ján', NULL, '1951-01-01', NULL, '2001-01-01', '2002-01-01', TRUE, 'Dunajská Streda',
     NULL, 'Hlavná', 100, 12, NULL, '7', 'Galanta'),
    ('520202', '2222', 'Starý', 'Peter', NULL, '1952-02-02', NULL, '1990-01-01', '2000-01-01', FALSE, 'Dunajská Streda',
     'Zaniknutá', NULL, 5, 5, NULL, NULL, 'Trnava');
INSERT INTO VyradUM (RC1, RC2, Priezv, Meno, DatNar, DatUmr, TP_DatPrihl, TP_Bez, TP_Obec, TP_Cast, TP_Ulica, TP_CisDomu,
                     TP_CisOrien, TP_CisByt) VALUES
    ('500505', '5555', 'Zomrelý', 'Jozef', '1950-06-01', '2000-05-31', '1980-01-01', TRUE, 'Dunajská Streda',
     'Malé Blahovo', 'Krátka', 101, 2, '4');
INSERT INTO VyradPP (RC1, RC2, Priezv, Meno, DatNar, PP_DatPrihl, PP_DatSkonc, PP_Obec, PP_Cast, PP_Ulica,
                     PP_CisDomu, PP_CisOrien, PP_CisOrienZn) VALUES
    ('530303', '3333', 'Prechodná', 'Eva', '1953-03-03', '2010-01-01', '2011-01-01', 'Dunajská Streda', '', NULL, 200,
     NULL, NULL);
INSERT INTO VyradZP (RC1, RC2, Priezv, Meno, DatNar, ZP_PobytOd, ZP_DatSkonc, ZP_Obec, ZP_Stat) VALUES
    ('540404', '4444', 'Zahraničná', 'Ida', '1954-04-04', '2010-01-01', '2012-01-01', 'Győr', 'Maďarsko');
INSERT INTO cases VALUES
    ($$SELECT Pr_Meno, RC, CObce_Obec, CisDomu, Adresa, TrPor, Ulica, CisOrien, CisOrienZn, CisByt, CisBytI, NvTP_Obec
         FROM v_VyradTP WHERE RC1 = '510101' ORDER BY DatPrihl$$,
     'Odišiel Ján, CSc.|510101/1111|Stred|100|Hlavná 12b|1|Hlavná|12|b|7b|7|Galanta ; '
     'Odišiel Ján|510101/1111|Dunajská Streda|NULL|NULL|0|NULL|NULL|NULL|NULL|NULL|Galanta',
     'v_VyradTP: an archived address, and one without an address'),
    ($$SELECT CObce_Obec, Adresa, TrPor FROM v_VyradTP WHERE RC1 = '520202'$$, 'Zaniknutá|5|0',
     'v_VyradTP: a part that no longer exists, an address line without a street'),
    ($$SELECT Vek = date_part('year', age(current_date, DatNar)) FROM v_VyradTP v JOIN VyradTP t USING (RC1, RC2)
        WHERE RC1 = '520202'$$, 'true', 'v_VyradTP: the current age of a living person'),
    ($$SELECT CObce_Obec, CisDomu, Adresa, TrPor, Ulica, CisBytI, Vek, DatPrihl, DatSkonc FROM v_VyradUM$$,
     'Dunajská Streda|101|Krátka 2|2|Krátka|4|49|1980-01-01|2000-05-31',
     'v_VyradUM: the age at death; only the part-or-municipality depends on TP_Bez'),
    ($$SELECT Pr_Meno, CObce_Obec, CisDomu, Adresa, TrPor, DatPrihl, DatSkonc FROM v_VyradPP$$,
     'Prechodná Eva|Dunajská Streda|200||0|2010-01-01|2011-01-01', 'v_VyradPP: an empty part gives the municipality'),
    ($$SELECT RC, Obec, Stat, DatPrihl, DatSkonc FROM v_VyradZP$$, '540404/4444|Győr|Maďarsko|2010-01-01|2012-01-01',
     'v_VyradZP');
SELECT is(test_support.rows_text(query), expected, what) FROM cases WHERE query LIKE '%Vyrad%';

-- A part of the municipality with an empty name: archived rows without a part name take its sort order.
INSERT INTO CastiObc (IdCObce, NazCObce, TrPor) VALUES ('0009', '', 9);
SELECT is(test_support.rows_text($$SELECT TrPor FROM v_VyradTP WHERE RC1 = '510101' ORDER BY DatPrihl$$),
          '1 ; 9', 'v_VyradTP: no part name matches the part with an empty name');

SELECT * FROM finish();
ROLLBACK;
