-- The procedure script's fifty-six routines: their order of creation, who may execute them, and the
-- parameter lists of the deregistration, direct archiving, civil-event, electoral and administration
-- procedures.
BEGIN;
SELECT plan(4);

CREATE TEMP TABLE script_order (n serial, name text);
INSERT INTO script_order (name) VALUES
    ('EmptyTables'), ('sp_TP_VyradUM'), ('sp_RA_UPSERT_VyradUM'), ('sp_RA_ZrusenieTP'), ('sp_RA_Umrtie'),
    ('sp_RA_VyradZP'), ('sp_RA_VyradPP'), ('sp_RA_VyradUM'), ('sp_RA_cTP'), ('sp_RA_UPSERT_cTP'),
    ('sp_RA_OdhlasenieTP'), ('sp_TP_VyradTP'), ('sp_PP_VyradPP'), ('GetUser'), ('sp_RA_TP_StahVObci'), ('GetAdresa'),
    ('sp_RA_PP_PrTP'), ('sp_RA_Narodenie'), ('GetObcanTP'), ('GetObcanPP'), ('GetObcanZP'), ('GetObcan'),
    ('sp_RA_IdTPBez'), ('sp_RA_VyradTP'), ('sp_RA_TP'), ('sp_RA_UPSERT_Osoby'), ('sp_RA_UPSERT_TP'), ('sp_RA_Pobyty'),
    ('sp_RA_UPSERT_VyradTP'), ('sp_RA_UPSERT_PP'), ('sp_RA_PP'), ('sp_RA_UPSERT_ZP'), ('sp_RA_ZP'), ('GetPocty'),
    ('sp_RA_OdhlasenieZP'), ('sp_RA_OdhlaseniePP'), ('sp_ZP_VyradZP'), ('GetVyradTP'), ('GetVyradUM'), ('GetVyradPP'),
    ('GetVyradZP'), ('sp_RA_UPSERT_VyradPP'), ('sp_RA_UPSERT_VyradZP'), ('sp_RA_Sobas_Rozvod'), ('sp_RA_Obcianstvo'),
    ('sp_RA_PP_NvTP'), ('GetObcanCTP'), ('sp_CreateNewUser'), ('sp_Okrsky_Def'), ('sp_UPSERT_OcU'), ('sp_VPreukaz'),
    ('sp_UPSERT_VPreukaz'), ('sp_UpdateUser'), ('sp_Udrzba_Osoby'), ('sp_RA_Adopcia'), ('GetDanovnik');
CREATE TEMP VIEW routines AS
    SELECT s.n, s.name, p.oid, p.prokind, p.prosecdef, p.proacl
      FROM script_order s LEFT JOIN pg_proc p ON p.proname = lower(s.name) AND p.pronamespace = 'public'::regnamespace;

SELECT is((SELECT count(DISTINCT oid)::int FROM routines), 56, 'the fifty-six routines exist, one of each name');
SELECT is((SELECT string_agg(name, ',' ORDER BY oid) FROM routines), (SELECT string_agg(name, ',' ORDER BY n) FROM routines),
          'and were created in the script''s order');
SELECT is((SELECT string_agg(name, ',' ORDER BY n) FROM routines
            WHERE prosecdef OR has_function_privilege('public', oid, 'EXECUTE')),
          'GetUser,GetAdresa,GetObcanTP,GetObcanPP,GetObcanZP,GetObcan,GetPocty,GetVyradTP,GetVyradUM,GetVyradPP,GetVyradZP,GetObcanCTP,GetDanovnik',
          'none runs with its owner''s rights, and only the thirteen lookups are open to everybody');

-- Parameters as declared: CHAR → bpchar, SHORT and INTEGER → integer, LOGICAL → boolean, MEMO → text;
-- EmptyTables gives its row (OK).
CREATE FUNCTION pg_temp.parameters(routine text) RETURNS text LANGUAGE sql AS $$
    SELECT string_agg(a.name || ' ' || format_type(a.type, NULL), ', ' ORDER BY a.i)
      FROM pg_proc p, unnest(coalesce(p.proargnames, '{}'), coalesce(p.proallargtypes, p.proargtypes::oid[]))
                      WITH ORDINALITY AS a(name, type, i)
     WHERE p.proname = lower(routine) AND p.pronamespace = 'public'::regnamespace;
$$;
CREATE TEMP TABLE declared (routine text, parameters text);
INSERT INTO declared VALUES
    ('EmptyTables', 'ok boolean'),
    ('sp_RA_ZrusenieTP', 'rc1 character, rc2 character, datskonc date'),
    ('sp_RA_Umrtie', 'rc1 character, rc2 character, datumr date, miestoumr character'),
    ('sp_RA_OdhlasenieTP', 'rc1 character, rc2 character, nvtp_obec character, nvtp_cast character, nvtp_ulica character, '
     'nvtp_cisdomu character, nvtp_cisorien character, nvtp_cisbyt character, nvtp_okres character, nvtp_stat character, '
     'nvtp_psc character, nvtp_zahr boolean, vzdel_odst integer, dovod_odst integer, setporcis_odst boolean, '
     'porcis_odst integer, datskonc date'),
    ('sp_RA_OdhlaseniePP', 'rc1 character, rc2 character, datum date, ajnepl boolean'),
    ('sp_RA_OdhlasenieZP', 'rc1 character, rc2 character, datskonc date'),
    ('sp_RA_VyradTP', 'rc1 character, rc2 character, nvtp_obec character, nvtp_cast character, nvtp_ulica character, '
     'nvtp_cisdomu character, nvtp_cisorien character, nvtp_cisbyt character, nvtp_okres character, nvtp_stat character, '
     'nvtp_psc character, nvtp_zahr boolean, datskonc date'),
    ('sp_RA_Narodenie', 'rc1 character, rc2 character, priezv character, meno character, rodeny character, datnar date, '
     'zahrnar boolean, statnar character, okresnar character, miestonar character, narodnost character, pohlavie character, '
     'rodstav character, statobc character, otecrc1 character, otecrc2 character, otecpriezv character, otecmeno character, '
     'otecrodeny character, otectitulpred character, otectitulza character, matkarc1 character, matkarc2 character, '
     'matkapriezv character, matkameno character, matkarodena character, matkatitulpred character, matkatitulza character, '
     'kodzastupca integer, idadresa integer, tp_bez boolean, datprihl date, cisbyt character, prvetp boolean, suhlas text, '
     'zaznamo text, pozni text'),
    ('sp_RA_Sobas_Rozvod', 'rc1 character, rc2 character, priezv character, meno character, rodeny character, '
     'titulpred character, titulza character, rodstav character, datzmrodstav date, manzrc1 character, manzrc2 character, '
     'manzpriezv character, manzmeno character, manzrodeny character, manztitulpred character, manztitulza character'),
    ('sp_RA_Obcianstvo', 'rc1 character, rc2 character, datskonc date'),
    ('sp_RA_Adopcia', 'rc1 character, rc2 character, datskonc date'),
    ('sp_VPreukaz', 'rc1 character, rc2 character, druhvolby integer, datumvolby date, cislopreukazu character, '
     'datumvydania date'),
    ('sp_UPSERT_VPreukaz', 'rc1 character, rc2 character, priezv character, meno character, rodeny character, '
     'titulpred character, titulza character, datnar date, obcansr boolean, tp_bez boolean, tp_obec character, '
     'tp_cast character, tp_cisdomu integer, tp_ulica character, tp_cisorien integer, tp_cisorienzn character, '
     'tp_cisbyt character, tp_pcd character, tp_psc character, tp_okres character, okrsok integer, datumvolby date, '
     'druhvolby integer, cislopreukazu character, datumvydania date, rc1_orig character, rc2_orig character, '
     'datumvolby_orig date, druhvolby_orig integer'),
    ('sp_Okrsky_Def', NULL),
    ('sp_UPSERT_OcU', 'idobce character'),
    ('sp_CreateNewUser', 'username character, password character, isedit boolean, ispublic boolean, disabled boolean'),
    ('sp_UpdateUser', 'username character, isedit boolean, ispublic boolean, disabled boolean');
-- The three direct archivers share the 45 person values.
INSERT INTO declared
SELECT r, 'rc1 character, rc2 character, priezv character, meno character, rodeny character, titulpred character, '
          'titulza character, datnar date, datumr date, miestoumr character, zahrnar boolean, statnar character, '
          'okresnar character, miestonar character, narodnost character, pohlavie character, rodstav character, '
          'svojpravny boolean, trest boolean, cop character, vydalop character, manzrc1 character, manzrc2 character, '
          'manzpriezv character, manzmeno character, manzrodeny character, manztitulpred character, manztitulza character, '
          'datzmrodstav date, otecrc1 character, otecrc2 character, otecpriezv character, otecmeno character, '
          'otecrodeny character, otectitulpred character, otectitulza character, matkarc1 character, matkarc2 character, '
          'matkapriezv character, matkameno character, matkarodena character, matkatitulpred character, '
          'matkatitulza character, kodzastupca integer, zastupca character'
          || CASE WHEN r = 'sp_RA_VyradUM' THEN '' ELSE ', datskonc date' END
  FROM unnest(ARRAY['sp_RA_VyradZP', 'sp_RA_VyradPP', 'sp_RA_VyradUM']) AS r;
SELECT is((SELECT string_agg(routine, ', ') FROM declared WHERE pg_temp.parameters(routine) IS DISTINCT FROM parameters),
          NULL, 'the twenty procedures take their parameters in order, with the declared types');

SELECT * FROM finish();
ROLLBACK;
