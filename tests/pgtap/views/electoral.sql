-- The electoral views, the users view and the bulk list of temporary residents, on the small
-- register of test_support.view_register().
BEGIN;
SELECT plan(20);

SELECT test_support.view_register();
-- A citizen at an address without a district, with legal capacity, sentence and EU citizenship unset.
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, DatNar, ObcanSR, Svojpravny, Trest, ObcanEU) VALUES
    ('880808', '8888', 'Šťastný', 'Ľuboš', '1988-08-08', TRUE, NULL, NULL, NULL);
INSERT INTO TP (RC1, RC2, IdAdresa, CisByt, DatPrihl, NevoliEP) VALUES ('880808', '8888', 2, '5', '2000-01-01', TRUE);
INSERT INTO Okrsky (Okrsok, NazVolM, NazVolMMen, IdAdresa) VALUES (1, 'Základná škola', NULL, 1), (2, 'Kultúrny dom', 'Kultúrház', 4);
INSERT INTO VPreukaz (DruhVolby, DatumVolby, RC1, RC2, Priezv, Meno, TitulPred, ObcanSR, TP_Bez, TP_Obec, TP_Cast, TP_Ulica,
                      TP_CisDomu, TP_CisOrien, TP_CisOrienZn, TP_CisByt, TP_PSC, Okrsok, CisloPreukazu, DatumVydania) VALUES
    (1, '2024-03-23', '900101', '0001', 'Kováčová', 'Mária', NULL, TRUE, TRUE, 'Dunajská Streda', 'Stred', 'Hlavná',
     100, 12, 'b', '3', '92901', 1, 'A1', '2024-03-01'),
    (1, '2024-03-23', '800101', '1234', 'Novák', 'Ján', 'Ing.', TRUE, FALSE, 'Dunajská Streda', 'Stred', 'Hlavná',
     100, 12, 'b', '12a', '92901', 1, 'A2', '2024-03-01'),
    (2, '2024-06-08', '800101', '1234', 'Novák', 'Ján', 'Ing.', TRUE, NULL, 'Dunajská Streda', NULL, NULL,
     200, NULL, NULL, NULL, '92901', 1, 'B1', '2024-05-01');

CREATE TEMP TABLE cases (query text, expected text, what text);
INSERT INTO cases VALUES
    ($$SELECT RC1, Karta FROM v_Volici_SR ORDER BY RC1$$, '800101|TP ; 880808|TP ; 900101|TP',
     'v_Volici_SR: citizens only (a NULL citizenship leaves the person out)'),
    ($$SELECT Pr_Meno, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn, NazCObce, IdCObce, IdUlice,
              CisByt, CisBytI, IdAdresa, PSC, PCD, Obec, Okres, Okrsok
         FROM v_Volici_SR WHERE RC1 = '900101'$$,
     'Kováčová Mária|Dunajská Streda|NULL|NULL|NULL||NULL|NULL||NULL|NULL|NULL|NULL|NULL|NULL|NULL|'
     'Dunajská Streda|Dunajská Streda|1',
     'v_Volici_SR without an address: empty street and part, the office municipality, no other address data'),
    ($$SELECT CObce_Obec, Adresa, NazUlica, CisBytI, Okrsok, Svojpravny, Trest, ObcanSR, ObcanEU, NevoliEP
         FROM v_Volici_SR WHERE RC1 = '880808'$$,
     'Malé Blahovo|||5|0|true|0|true|false|true', 'v_Volici_SR: an address without a district, unset person data'),
    ($$SELECT RC1, CObce_Obec, Adresa, CisBytI, ObcanSR, Volby, VolbyEP, PrveVolbyEP, Okrsok, Karta FROM v_Volici_Cudz$$,
     '700404|Malé Blahovo|Krátka 2|3|false|false|true|2009|2|cTP', 'v_Volici_Cudz'),
    ($$SELECT RC1, Karta FROM v_Volici_Komun ORDER BY RC1$$, '800101|TP ; 880808|TP ; 900101|TP',
     'v_Volici_Komun leaves out a foreigner who does not vote in municipal elections'),
    ($$SELECT RC1, PrveVolbyEP, Karta, NevoliEP FROM v_Volici_EU ORDER BY RC1$$,
     '700404|2009|cTP|false ; 800101|2004|TP|false ; 880808|2004|TP|true ; 900101|2004|TP|false',
     'v_Volici_EU: every citizen with 2004, the foreigner who votes to the European Parliament'),
    ($$SELECT Okrsok, NazVolM, CObce_Obec, Adresa, Obec, Okres, IdAdresa FROM v_Okrsky ORDER BY Okrsok$$,
     '1|Základná škola|Stred|Hlavná 12b|Dunajská Streda|Dunajská Streda|1 ; '
     '2|Kultúrny dom|Malé Blahovo|Krátka 2|Dunajská Streda|Dunajská Streda|4',
     'v_Okrsky: the polling station''s address'),
    ($$SELECT Okrsok, NazVolM_Men, NazUlica, NazUlica_Men, NazCObce, NazCObce_Men, Obec, Obec_Men FROM v_Okrsky_Men
        ORDER BY Okrsok$$,
     '1|Základná škola|Hlavná|Fő utca|Stred|Közép|Dunajská Streda|Dunajszerdahely ; '
     '2|Kultúrház|Krátka|Krátka|Malé Blahovo|Malé Blahovo|Dunajská Streda|Dunajszerdahely',
     'v_Okrsky_Men: the minority names, else the ordinary ones'),
    ($$SELECT Pr_Meno, RC, CObce_Obec, CisDomu, Adresa, TrPor, TP_Bez, TP_Obec, Ulica, CisOrien, CisOrienZn, TP_Cast,
              TP_CisByt, TP_CisBytI, TP_PSC, TP_PCD, CisloPreukazu
         FROM v_VPreukaz ORDER BY CisloPreukazu$$,
     'Kováčová Mária|900101/0001|Dunajská Streda|NULL|NULL|1|true|Dunajská Streda|NULL|NULL|NULL|NULL|NULL|NULL|NULL|'
     'NULL|A1 ; '
     'Novák Ján, Ing.|800101/1234|Stred|100|Hlavná 12b|1|false|Dunajská Streda|Hlavná|12|b|Stred|12a|12|92901|NULL|A2 ; '
     'Novák Ján, Ing.|800101/1234|Dunajská Streda|200||0|false|Dunajská Streda|NULL|NULL|NULL|NULL|NULL|0|92901|NULL|B1',
     'v_VPreukaz: the address as stored on the card, masked for a holder without an address'),
    ($$SELECT ROWID FROM v_VPreukaz ORDER BY CisloPreukazu$$,
     '1:20240323:9001010001 ; 1:20240323:8001011234 ; 2:20240608:8001011234', 'v_VPreukaz: ROWID from the card''s key'),
    ($$SELECT Pr_Meno, RC, CObce_Obec, CisDomu, NazUlica, CisOrien, Nepl, CastUl_cDomu FROM v_PP_Hromadne ORDER BY RC$$,
     'Novák Ján, Ing. PhD.|800101/1234|Malé Blahovo|200||NULL|false|Malé Blahovo 200 ; '
     'Szabó Anna|950303/3333|Stred|100|Hlavná|14|true|Hlavná 100/14',
     'v_PP_Hromadne: the address line with a street, and with the part of the municipality'),
    ($$SELECT Name, Logins_Disabled, IsAdmin, IsBackup, IsPower, IsPublic FROM v_Users WHERE upper(Name) = 'DBSYS'$$,
     'DbSys|false|true|true|true|true', 'v_Users: the administrator holds every role');
SELECT is(test_support.rows_text(query), expected, what) FROM cases;

-- ROWID stays with the card when the card changes.
CREATE TEMP TABLE before AS SELECT CisloPreukazu, ROWID FROM v_VPreukaz;
UPDATE VPreukaz SET CisloPreukazu = CisloPreukazu || 'x', DatumVydania = DatumVydania + 1;
SELECT is((SELECT count(*)::integer FROM v_VPreukaz v JOIN before b ON b.ROWID = v.ROWID
            WHERE v.CisloPreukazu = b.CisloPreukazu || 'x'), 3, 'v_VPreukaz: ROWID survives an update');

-- A foreigner who votes in municipal elections; a citizen who does not vote to the European Parliament
-- is still listed (NevoliEP is for the application).
UPDATE cTP SET Volby = TRUE;
SELECT is(test_support.rows_text($$SELECT Karta FROM v_Volici_Komun WHERE RC1 = '700404'$$), 'cTP',
          'v_Volici_Komun: a foreigner who votes in municipal elections');
UPDATE cTP SET VolbyEP = FALSE;
SELECT is(test_support.rows_text($$SELECT count(*) FROM v_Volici_EU WHERE RC1 = '700404'$$), '0',
          'v_Volici_EU leaves out a foreigner who does not vote to the European Parliament');
-- With the office's minority name empty, the municipality's name from the code list.
UPDATE OcU SET NazovMen = NULL;
SELECT is(test_support.rows_text($$SELECT Obec_Men FROM v_Okrsky_Men ORDER BY Okrsok$$),
          'Dunajská Streda ; Dunajská Streda', 'v_Okrsky_Men: Obec_Men without the office''s minority name');

-- Users and their groups.
DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE upper(rolname) = 'POWER') THEN
        CALL sp_CreateGroup('Power', '');
    END IF;
END $$;
CALL sp_CreateUser('Volic1', 'heslo-1', '');
CALL sp_CreateUser('Volic2', 'heslo-2', '');
CALL sp_CreateUser('Volic3', 'heslo-3', '');
CALL sp_AddUserToGroup('Volic1', 'DB:Admin');
CALL sp_AddUserToGroup('Volic2', 'DB:Backup');
CALL sp_AddUserToGroup('Volic2', 'Power');
CALL sp_ModifyUserProperty('Volic3', 'LOGINS_DISABLED', 'True');
CREATE TEMP TABLE user_cases (name text, expected text);
INSERT INTO user_cases VALUES
    ('Volic1', 'Volic1|false|true|false|false|true'),
    ('Volic2', 'Volic2|false|false|true|true|true'),
    ('Volic3', 'Volic3|true|false|false|false|true');
SELECT is(test_support.rows_text(format('SELECT * FROM v_Users WHERE Name = %L', name)), expected, 'v_Users: ' || name)
  FROM user_cases;
SELECT is((SELECT count(*)::integer FROM v_Users), (SELECT count(*)::integer FROM system.users),
          'v_Users: one row per user');

SELECT * FROM finish();
ROLLBACK;
