-- The code-list and address views, and the functions that read them (the office lookups, the
-- building functions), on the small register of test_support.view_register() and the sample code list.
BEGIN;
SELECT plan(35);

SELECT test_support.view_register();
-- 5: no part, no street; 6: Hlavná without an orientation number; 7: a second entrance of Krátka 2.
INSERT INTO Adresy (IdObce, IdCObce, CisDomu, IdUlice, CisOrien, PSC) VALUES
    ('501433', NULL, 300, NULL, NULL, '92901'),
    ('501433', '0001', 102, '0001', NULL, '92901'),
    ('501433', '0002', 101, '0002', 10, '92901');
INSERT INTO Budovy (IdObce, IdCObce, CisDomu, DrStavby) VALUES
    ('501433', '0001', 100, 'bytový dom'), ('501433', '0002', 200, 'rodinný dom'), ('501433', '0002', 101, 'garáž');

CREATE TEMP TABLE cases (query text, expected text, what text);
INSERT INTO cases VALUES
    ($$SELECT NazCObce, TrPor, NazUlica, Adresa, Obec, Posta, Okres, CObce_Obec, KUNazov FROM v_Adresy WHERE IdAdresa = 1$$,
     'Stred|1|Hlavná|Hlavná 12b|Dunajská Streda|Dunajská Streda 1|Dunajská Streda|Stred|Dunajská Streda',
     'v_Adresy: every name resolved, Adresa is the street, number and sign'),
    ($$SELECT NazCObce, NazUlica, Adresa, CObce_Obec FROM v_Adresy WHERE IdAdresa = 5$$,
     '|||Dunajská Streda', 'v_Adresy without a part and a street: empty names, the municipality'),
    ($$SELECT Adresa = 'Hlavná ' FROM v_Adresy WHERE IdAdresa = 6$$,
     'true', 'v_Adresy: a street without an orientation number is followed by one blank'),
    ($$SELECT Obec, Posta, Okres, KUNazov FROM v_Adresy WHERE IdAdresa = 3$$,
     'Dunajská Streda|NULL|Dunajská Streda|NULL', 'v_Adresy: a postal code and an area missing from the code lists'),
    ($$SELECT count(*) FROM v_StatCis_Obce WHERE idObce IN ('999999', '503991')$$, '0',
     'v_StatCis_Obce leaves out the unknown municipality and one that ceased to exist'),
    ($$SELECT count(*) FROM v_StatCis_Obce$$, '4', 'v_StatCis_Obce offers the four current municipalities'),
    ($$SELECT IdObce, Obec, Statut, Okres, Kraj, Popis, DPosta FROM v_StatCis_Obce_Detail WHERE IdObce IN ('501522', '503991') ORDER BY 1$$,
     '501522|Gabčíkovo|Obec|Dunajská Streda|Trnavský|obce s 5 000 až 9 999 obyvateľmi|Gabčíkovo ; '
     '503991|Horné Zlaté Polia|Obec|Galanta|Trnavský|obce s 500 až 999 obyvateľmi|Galanta 1',
     'v_StatCis_Obce_Detail keeps a municipality that ceased to exist; Mesto1 "2" is an Obec'),
    ($$SELECT Statut FROM v_StatCis_Obce_Detail WHERE IdObce = '999999'$$, 'Obec',
     'v_StatCis_Obce_Detail keeps the unknown municipality, without Mesto1 an Obec'),
    ($$SELECT idOkres, IdKraj, NazKraj FROM v_StatCis_Okresy ORDER BY 1$$,
     '101|1|Bratislavský kraj ; 201|2|Trnavský kraj ; 202|2|Trnavský kraj', 'v_StatCis_Okresy: each district with its region'),
    ($$SELECT idKU, Obec, Okres FROM v_StatCis_KatUz ORDER BY 1$$,
     '804096|Staré Mesto|Bratislava I ; 820393|Gabčíkovo|Dunajská Streda ; 820407|Gabčíkovo|Dunajská Streda ; '
     '832910|Dunajská Streda|Dunajská Streda ; 837725|Galanta|Galanta',
     'v_StatCis_KatUz: current areas by the short municipality name, without 999999 and 899999'),
    ($$SELECT count(*) FROM v_StatCis_KatUz_idKU$$, '8', 'v_StatCis_KatUz_idKU lists every area'),
    ($$SELECT idKraj FROM v_StatCis_Kraje ORDER BY 1$$, '1 ; 2', 'v_StatCis_Kraje'),
    ($$SELECT idStat FROM v_StatCis_StatyOSN ORDER BY 1$$, '040 ; 203 ; 348 ; 703',
     'v_StatCis_StatyOSN leaves out a state that ceased to exist'),
    ($$SELECT count(*) FROM v_StatCis_Posty$$ || $$ UNION ALL SELECT count(*) FROM v_StatCis_IdObcPSC$$, '4 ; 5',
     'v_StatCis_Posty and v_StatCis_IdObcPSC pass the code lists through'),
    ($$SELECT IdAdresa, cSup, cOrien, cOrienZn FROM v_Adresy_IdAdr WHERE IdAdresa IN (1, 2) ORDER BY 1$$,
     '1|100|12|b ; 2|200||', 'v_Adresy_IdAdr: numbers as texts, empty when missing'),
    ($$SELECT cSup, cOrien, KUNazov FROM v_Adresy_WithKU WHERE IdCObce = '0001' AND CisDomu = 100 ORDER BY cOrien$$,
     '100|12|Dunajská Streda ; 100|14|NULL', 'v_Adresy_WithKU'),
    ($$SELECT PCD, NazCObce, CisDomu, NazUlica, CisOrien, CisOrienZn, Obec FROM v_Adresy_exist WHERE IdAdresa = 5$$,
     '||300||||Dunajská Streda', 'v_Adresy_exist: every missing part an empty text'),
    ($$SELECT IdAdresa, PocetTP, PocetPP FROM v_Adresy_Pocty WHERE IdAdresa IN (1, 2, 3) ORDER BY 1$$,
     '1|1|0 ; 2|1|1 ; 3|0|1', 'v_Adresy_Pocty does not count a residence without an address at the address it carries'),
    ($$SELECT NazUlica, LenACO, NazCObce FROM v_Ulice_CObce ORDER BY IdUlica$$,
     'Hlavná|false|Stred ; Krátka|false|Malé Blahovo', 'v_Ulice_CObce'),
    ($$SELECT IdCObce, NazSkS, Mensiny, NazCObceMen FROM v_Casti_Obce ORDER BY 1$$,
     '0001|Dunajská Streda|true|Közép ; 0002|Dunajská Streda|true|NULL', 'v_Casti_Obce with a minority language'),
    ($$SELECT AdrExist, Obyv512_Od, NazCObce, CisDomu, Posta, Obec, Okres, Kraj, Statut, ObecPSC FROM v_OcU$$,
     'true|2012|Stred|100|Dunajská Streda 1|Dunajská Streda|Dunajská Streda|Trnavský|Mesto|92901',
     'v_OcU: the office with its address and municipality'),
    ($$SELECT Okres, Kraj, Obec, NazCObce, NazUlica, CisOrien, KUNazov, DrStavby FROM v_Karta_Budovy ORDER BY IdCObce, CisDomu$$,
     'Dunajská Streda|Trnavský|Dunajská Streda|Stred|Hlavná| 12b, 14|Dunajská Streda|bytový dom ; '
     'Dunajská Streda|Trnavský|Dunajská Streda|Malé Blahovo|Krátka| 10, 2|Dunajská Streda|garáž ; '
     'Dunajská Streda|Trnavský|Dunajská Streda|Malé Blahovo|||Dunajská Streda|rodinný dom',
     'v_Karta_Budovy: street, entrances in text order and area of each building'),
    ($$SELECT OcU_Obec(), OcU_Okres(), AktObec(), AktOkres()$$,
     'Dunajská Streda|Dunajská Streda|Dunajská Streda|Dunajská Streda', 'the office lookups'),
    ($$SELECT Vchody('0002'::bpchar, '200'::bpchar), Budova_Ulica('0002'::bpchar, 200), Budova_KatUz('0002'::bpchar, 200)$$,
     '||Dunajská Streda', 'a building without a street or orientation numbers'),
    ($$SELECT Vchody('0001'::bpchar, '999'::bpchar), Budova_Ulica('0001'::bpchar, 999), Budova_KatUz('0001'::bpchar, 999)$$,
     '||', 'a building that has no address'),
    ($$SELECT Budova_KatUz('0001'::bpchar, 100)$$, 'Dunajská Streda',
     'Budova_KatUz: the area of the first address by orientation number');
SELECT is(test_support.rows_text(query), expected, what) FROM cases;

-- Without the minority language, the minority names are empty whatever is stored.
UPDATE OcU SET Mensiny = FALSE;
SELECT is(test_support.rows_text($$SELECT Mensiny, NazCObceMen FROM v_Casti_Obce WHERE IdCObce = '0001'$$),
          'false|', 'v_Casti_Obce without a minority language');

-- An office without an address, and without the year of the reports (a residence without an address
-- would have to follow the office to address 0, which does not exist).
DELETE FROM TP WHERE TP_Bez;
UPDATE OcU SET IdAdresa = 0, Obyv512_Od = NULL;
SELECT is(test_support.rows_text($$SELECT AdrExist, Obyv512_Od, IdCObce, NazCObce, Posta, Obec FROM v_OcU$$),
          'false|2012|NULL|NULL|NULL|Dunajská Streda', 'v_OcU without an office address');
SELECT is(test_support.rows_text($$SELECT OcU_Obec(), OcU_Okres(), AktObec()$$), 'NULL|NULL|Dunajská Streda',
          'office address 0: the lookups by address give NULL, those by the code still answer');

-- The municipality's code becomes one that ceased to exist (the addresses follow the office's code):
-- the lookups by address still find its names, those through v_StatCis_Obce do not.
UPDATE OcU SET IdAdresa = 1, KodObce = '503991';
SELECT is(test_support.rows_text($$SELECT OcU_Obec(), OcU_Okres(), AktObec(), AktOkres()$$),
          'Horné Zlaté Polia|Galanta|NULL|NULL', 'the office lookups for a municipality that ceased to exist');

-- A municipality missing from the code lists hides no address and no building.
UPDATE OcU SET KodObce = '999997';
SELECT is(test_support.rows_text($$SELECT count(*), count(Obec), count(Okres) FROM v_Adresy$$), '7|0|0',
          'v_Adresy keeps every address of a municipality missing from the code lists');
SELECT is(test_support.rows_text($$SELECT count(*), count(Obec), count(Kraj) FROM v_Karta_Budovy$$), '3|0|0',
          'v_Karta_Budovy keeps every building');
SELECT is(test_support.rows_text($$SELECT AdrExist, Obec, Statut FROM v_OcU$$), 'true|NULL|NULL',
          'v_OcU for a municipality missing from the code lists');
SELECT is(test_support.rows_text($$SELECT OcU_Obec(), AktObec()$$), 'NULL|NULL',
          'the office lookups for a municipality missing from the code lists');

-- An office row missing altogether: v_Casti_Obce still lists every part.
DELETE FROM Budovy;
SELECT is(test_support.rows_text($$SELECT count(*), count(Mensiny) FROM v_Casti_Obce$$), '2|2',
          'v_Casti_Obce lists the parts');

SELECT * FROM finish();
ROLLBACK;
