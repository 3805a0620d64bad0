-- What the table script declares: the seventeen tables with their fields and types in order, the 44
-- index tags, the table and field properties, the triggers, the fourteen rules, the link and the
-- dictionary's properties.
BEGIN;
SELECT plan(29);

-- Fields and types of each table, in order (an identity column is marked "identity").
CREATE TEMP TABLE expected_columns (no int, tbl text, columns text);
INSERT INTO expected_columns VALUES
    (1, 'ocu',
     'kodobce character(6), vobci character(50), starosta character(50), vybavuje character(50), adresaok boolean, idadresa smallint, okrskydef smallint, obyv512_od character(4), mensiny boolean, nazovmen character(50), vobcimen character(50), bytcislo boolean, udrzba boolean, version_major smallint, version_minor smallint'),
    (2, 'ulice',
     'idulica character(4), nazulica character(30), hnazulica character(30), typu character(1), idcobce character(4), lenaco boolean, nazulicamen character(30)'),
    (3, 'castiobc',
     'idcobce character(4), nazcobce character(40), trpor smallint, cku character(6), lenaku boolean, nazcobcemen character(40)'),
    (4, 'budovy',
     'idcisdomu integer identity, idobce character(6), idcobce character(4), cisdomu integer, drstavby character(40), vlastnikr1 character(40), vlastnikr2 character(40), vlastnikr3 character(40), c_rozhod character(20), d_rozhod date, v_rozhod character(40), c_kolaud character(20), d_kolaud date, v_kolaud character(40), d_ozn date, pozn character(250), zm_cisdomu character(250), parcely character(40), cisdomuprev character(40)'),
    (5, 'adresy',
     'idadresa integer, idobce character(6), idcobce character(4), cisdomu integer, idulice character(4), cisorien integer, cisorienzn character(1), psc character(6), pcd character(10), okrsok smallint, idku character(6)'),
    (6, 'tp',
     'rc1 character(6), rc2 character(4), idadresa smallint, cisbyt character(3), tp_bez boolean, datprihl date, datskonc date, prvetp boolean, prvetpidx smallint, prtp_obec character(50), prtp_cast character(40), prtp_ulica character(30), prtp_cisdomu character(5), prtp_cisorien character(5), prtp_cisbyt character(3), prtp_okres character(30), prtp_stat character(70), prtp_psc character(6), prtp_zahr boolean, pozn character(100), datzmeny date, vzdel smallint, dovod smallint, porcis integer, suhlas text, zaznamo text, pozni text, nevoliep boolean'),
    (7, 'vyradum',
     'rc1 character(6), rc2 character(4), titulpred character(10), titulza character(10), priezv character(36), meno character(24), rodeny character(36), datnar date, zahrnar boolean, statnar character(70), okresnar character(24), miestonar character(50), narodnost character(20), pohlavie character(1), rodstav character(1), datumr date, miestoumr character(50), svojpravny boolean, trest smallint, obcansr boolean, cop character(10), vydalop character(20), manzrc1 character(6), manzrc2 character(4), manzpriezv character(36), manzmeno character(24), manzrodeny character(36), manztitulpred character(10), manztitulza character(10), datzmrodstav date, otecrc1 character(6), otecrc2 character(4), otecpriezv character(36), otecmeno character(24), otecrodeny character(36), otectitulpred character(10), otectitulza character(10), matkarc1 character(6), matkarc2 character(4), matkapriezv character(36), matkameno character(24), matkarodena character(36), matkatitulpred character(10), matkatitulza character(10), kodzastupca smallint, zastupca character(100), tp_datprihl date, tp_bez boolean, tp_obec character(50), tp_cast character(40), tp_ulica character(30), tp_cisdomu integer, tp_cisorien integer, tp_cisorienzn character(1), tp_cisbyt character(3), tp_psc character(6), tp_pcd character(10), tp_okres character(30), prvetp boolean, prvetpidx smallint, prtp_obec character(50), prtp_cast character(40), prtp_ulica character(30), prtp_cisdomu character(5), prtp_cisorien character(5), prtp_cisbyt character(3), prtp_okres character(30), prtp_stat character(70), prtp_psc character(6), prtp_zahr boolean, datzmeny date, tp_pozn character(100), vzdel smallint, dovod smallint, porcis integer, adopcia boolean, suhlas text, zaznamo text, pozni text, nevoliep boolean'),
    (8, 'pp',
     'rc1 character(6), rc2 character(4), idadresa integer, cisbyt character(3), datprihl date, pp_do date, datskonc date, tp_obec character(50), tp_cast character(40), tp_ulica character(30), tp_cisdomu character(5), tp_cisorien character(5), tp_cisbyt character(3), tp_okres character(30), tp_stat character(70), tp_zahr boolean, tp_psc character(6), pozn character(100), datzmeny date, suhlas text, zaznamo text, pozni text'),
    (9, 'osoby',
     'rc1 character(6), rc2 character(4), titulpred character(10), titulza character(10), priezv character(36), meno character(24), rodeny character(36), datnar date, zahrnar boolean, statnar character(70), okresnar character(24), miestonar character(50), narodnost character(20), pohlavie character(1), rodstav character(1), trest smallint, svojpravny boolean, obcansr boolean, obcaneu boolean, statobc character(70), cop character(10), vydalop character(20), manzrc1 character(6), manzrc2 character(4), manzpriezv character(36), manzmeno character(24), manzrodeny character(36), manztitulpred character(10), manztitulza character(10), datzmrodstav date, otecrc1 character(6), otecrc2 character(4), otecpriezv character(36), otecmeno character(24), otecrodeny character(36), otectitulpred character(10), otectitulza character(10), matkarc1 character(6), matkarc2 character(4), matkapriezv character(36), matkameno character(24), matkarodena character(36), matkatitulpred character(10), matkatitulza character(10), kodzastupca smallint, zastupca character(100), datzmeny date, datumr date, miestoumr character(50), tp boolean, pp boolean, zp boolean, ctp boolean'),
    (10, 'zp',
     'rc1 character(6), rc2 character(4), ulica character(30), cisdomu character(5), cisorien character(5), cisbyt character(3), psc character(6), castobce character(50), obec character(50), okres character(30), stat character(70), pobytod date, pobytdo date, datskonc date, pozn character(100), datzmeny date, pozni text'),
    (11, 'vyradtp',
     'rc1 character(6), rc2 character(4), titulpred character(10), titulza character(10), priezv character(36), meno character(24), rodeny character(36), datnar date, zahrnar boolean, statnar character(70), okresnar character(24), miestonar character(50), narodnost character(20), pohlavie character(1), rodstav character(1), datumr date, miestoumr character(50), svojpravny boolean, trest smallint, obcansr boolean, cop character(10), vydalop character(20), manzrc1 character(6), manzrc2 character(4), manzpriezv character(36), manzmeno character(24), manzrodeny character(36), manztitulpred character(10), manztitulza character(10), datzmrodstav date, otecrc1 character(6), otecrc2 character(4), otecpriezv character(36), otecmeno character(24), otecrodeny character(36), otectitulpred character(10), otectitulza character(10), matkarc1 character(6), matkarc2 character(4), matkapriezv character(36), matkameno character(24), matkarodena character(36), matkatitulpred character(10), matkatitulza character(10), kodzastupca smallint, zastupca character(100), tp_datprihl date, tp_datskonc date, tp_bez boolean, tp_obec character(50), tp_cast character(40), tp_ulica character(30), tp_cisdomu integer, tp_cisorien integer, tp_cisorienzn character(1), tp_cisbyt character(3), tp_psc character(6), tp_pcd character(10), tp_okres character(30), prvetp boolean, prvetpidx smallint, prtp_obec character(50), prtp_cast character(40), prtp_ulica character(30), prtp_cisdomu character(5), prtp_cisorien character(5), prtp_cisbyt character(3), prtp_okres character(30), prtp_stat character(70), prtp_psc character(6), prtp_zahr boolean, nvtp_obec character(50), nvtp_cast character(40), nvtp_ulica character(30), nvtp_cisdomu character(5), nvtp_cisorien character(5), nvtp_cisbyt character(3), nvtp_okres character(30), nvtp_stat character(70), nvtp_psc character(6), nvtp_zahr boolean, datzmeny date, tp_pozn character(100), vzdel_prist smallint, dovod_prist smallint, porcis_prist integer, vzdel_odst smallint, dovod_odst smallint, porcis_odst integer, adopcia boolean, suhlas text, zaznamo text, pozni text, nevoliep boolean'),
    (12, 'vyradpp',
     'rc1 character(6), rc2 character(4), titulpred character(10), titulza character(10), priezv character(36), meno character(24), rodeny character(36), datnar date, zahrnar boolean, statnar character(70), okresnar character(24), miestonar character(50), narodnost character(20), pohlavie character(1), rodstav character(1), datumr date, miestoumr character(50), svojpravny boolean, trest smallint, obcansr boolean, cop character(10), vydalop character(20), manzrc1 character(6), manzrc2 character(4), manzpriezv character(36), manzmeno character(24), manzrodeny character(36), manztitulpred character(10), manztitulza character(10), datzmrodstav date, otecrc1 character(6), otecrc2 character(4), otecpriezv character(36), otecmeno character(24), otecrodeny character(36), otectitulpred character(10), otectitulza character(10), matkarc1 character(6), matkarc2 character(4), matkapriezv character(36), matkameno character(24), matkarodena character(36), matkatitulpred character(10), matkatitulza character(10), kodzastupca smallint, zastupca character(100), pp_datprihl date, pp_do date, pp_datskonc date, pp_obec character(50), pp_cast character(40), pp_ulica character(30), pp_cisdomu integer, pp_cisorien integer, pp_cisorienzn character(1), pp_cisbyt character(3), pp_okres character(30), pp_psc character(6), pp_pcd character(10), tp_obec character(50), tp_cast character(40), tp_ulica character(30), tp_cisdomu character(5), tp_cisorien character(5), tp_cisbyt character(3), tp_okres character(30), tp_stat character(70), tp_psc character(6), tp_zahr boolean, datzmeny date, pp_pozn character(100), adopcia boolean, suhlas text, zaznamo text, pozni text'),
    (13, 'vyradzp',
     'rc1 character(6), rc2 character(4), titulpred character(10), titulza character(10), priezv character(36), meno character(24), rodeny character(36), datnar date, zahrnar boolean, statnar character(70), okresnar character(24), miestonar character(50), narodnost character(20), pohlavie character(1), rodstav character(1), datumr date, miestoumr character(50), svojpravny boolean, trest smallint, obcansr boolean, cop character(10), vydalop character(20), manzrc1 character(6), manzrc2 character(4), manzpriezv character(36), manzmeno character(24), manzrodeny character(36), manztitulpred character(10), manztitulza character(10), datzmrodstav date, otecrc1 character(6), otecrc2 character(4), otecpriezv character(36), otecmeno character(24), otecrodeny character(36), otectitulpred character(10), otectitulza character(10), matkarc1 character(6), matkarc2 character(4), matkapriezv character(36), matkameno character(24), matkarodena character(36), matkatitulpred character(10), matkatitulza character(10), kodzastupca smallint, zastupca character(100), zp_pobytod date, zp_pobytdo date, zp_datskonc date, zp_obec character(50), zp_stat character(70), tp_obec character(50), tp_cast character(40), tp_ulica character(30), tp_cisdomu integer, tp_cisorien integer, tp_cisorienzn character(1), tp_cisbyt character(3), tp_psc character(6), tp_pcd character(10), tp_stat character(70), tp_okres character(30), tp_bez boolean, datzmeny date, zp_pozn character(100), adopcia boolean, pozni text'),
    (14, 'okrsky',
     'okrsok smallint, nazvolm character(60), nazvolmmen character(60), idadresa smallint'),
    (15, 'ctp',
     'rc1 character(6), rc2 character(4), idadresa smallint, cisbyt character(3), tp_bez boolean, volby boolean, volbyep boolean, volobvst character(70), ziadostdna date, prvevolbyep character(4)'),
    (16, 'vpreukaz',
     'druhvolby smallint, datumvolby date, rc1 character(6), rc2 character(4), titulpred character(10), titulza character(10), priezv character(36), meno character(24), rodeny character(36), datnar date, obcansr boolean, tp_bez boolean, tp_obec character(50), tp_cast character(40), tp_ulica character(30), tp_cisdomu integer, tp_cisorien integer, tp_cisorienzn character(1), tp_cisbyt character(3), tp_psc character(6), tp_pcd character(10), tp_okres character(30), okrsok smallint, cislopreukazu character(10), datumvydania date'),
    (17, 'okr_def',
     'pc character(2), identul smallint, idcobce character(4), idulica character(4), cisdomu_od integer, cisdomu_do integer, cisdomu_p boolean, cisdomu_n boolean, okrsok smallint');
SELECT is((SELECT string_agg(a.attname || ' ' || format_type(a.atttypid, a.atttypmod)
                             || CASE WHEN a.attidentity = 'd' THEN ' identity' ELSE '' END, ', ' ORDER BY a.attnum)
             FROM pg_attribute a
            WHERE a.attrelid = to_regclass('public.' || tbl) AND a.attnum > 0 AND NOT a.attisdropped),
          columns, 'table ' || no || ': ' || tbl)
  FROM expected_columns ORDER BY no;
SELECT is((SELECT count(*)::int FROM pg_tables WHERE schemaname = 'public'), 17, 'the script creates seventeen tables');

-- The 44 tags: table, tag, key, options; one index file per table named after it, page size 512.
SELECT results_eq(
    $$SELECT lower(table_name::text), upper(tag), key_expression, options FROM system.indexes ORDER BY 1, 2$$,
    $$SELECT * FROM (VALUES
    ('ocu', 'KODOBCE', 'KodObce', 2051),
    ('ocu', 'IDADRESA', 'IdAdresa', 2),
    ('ulice', 'IDULICA', 'IdUlica', 2051),
    ('ulice', 'NAZULICA', 'NazUlica', 2051),
    ('ulice', 'IDCOBCE', 'IdCObce', 2),
    ('castiobc', 'IDCOBCE', 'IdCObce', 2051),
    ('castiobc', 'NAZCOBCE', 'NazCObce', 2051),
    ('budovy', 'IDCASTIO_CISDOMU', 'IdObce;IdCObce;CisDomu', 2051),
    ('budovy', 'IDCOBCE', 'IdCObce', 2),
    ('adresy', 'IDADRESA', 'IdAdresa', 2051),
    ('adresy', 'IDCOBCE', 'IdCObce', 2),
    ('adresy', 'IDULICE', 'IdUlice', 2),
    ('adresy', 'OKRSOK', 'Okrsok', 2),
    ('adresy', 'IDOBCE', 'IdObce', 2),
    ('tp', 'IDX_RC', 'RC1;RC2', 2051),
    ('tp', 'IDADRESA', 'IdAdresa', 2),
    ('vyradum', 'IDX_RC', 'RC1;RC2', 2051),
    ('vyradum', 'IDX_PRMENO', 'Priezv;Meno', 2),
    ('vyradum', 'IDX_DATUMR', 'DatUmr', 2),
    ('pp', 'IDX_RC', 'RC1;RC2', 2051),
    ('pp', 'IDADRESA', 'IdAdresa', 2),
    ('osoby', 'OSOBY_RC', 'RC1;RC2', 2051),
    ('osoby', 'OSOBY_MENO', 'Priezv;Meno', 2),
    ('osoby', 'OSOBY_MANZRC', 'ManzRC1;ManzRC2', 2),
    ('osoby', 'OSOBY_OTECRC', 'OtecRC1;OtecRC2', 2),
    ('osoby', 'OSOBY_MATKARC', 'MatkaRC1;MatkaRC2', 2),
    ('zp', 'IDX_RC', 'RC1;RC2', 2051),
    ('vyradtp', 'IDX_RC_DATPRIHL', 'RC1;RC2;TP_DatPrihl', 2051),
    ('vyradtp', 'IDX_PRMENO', 'Priezv;Meno', 2),
    ('vyradtp', 'IDX_DATSKONC', 'TP_DatSkonc', 2),
    ('vyradpp', 'IDX_RC_DATPRIHL', 'RC1;RC2;PP_DatPrihl', 2051),
    ('vyradpp', 'IDX_PRMENO', 'Priezv;Meno', 2),
    ('vyradpp', 'IDX_DATSKONC', 'PP_DatSkonc', 2),
    ('vyradzp', 'IDX_RC_POBYTOD', 'RC1;RC2;ZP_PobytOd', 2051),
    ('vyradzp', 'IDX_PRMENO', 'Priezv;Meno', 2),
    ('vyradzp', 'IDX_DATSKONC', 'ZP_DatSkonc', 2),
    ('okrsky', 'OKRSOK', 'Okrsok', 2051),
    ('okrsky', 'IDADRESA', 'IdAdresa', 2),
    ('ctp', 'IDX_RC', 'RC1;RC2', 2051),
    ('ctp', 'IDADRESA', 'IdAdresa', 2),
    ('vpreukaz', 'IDX_VPREUKAZ_UNIQUE', 'DruhVolby;DatumVolby;RC1;RC2', 2051),
    ('okr_def', 'OKRS_DEF_PRIMARY', 'Pc', 2051),
    ('okr_def', 'OKRS_DEF_IDCOBCE', 'IdCObce', 2),
    ('okr_def', 'OKRS_DEF_IDULICA', 'IdUlica', 2)) t ORDER BY 1, 2$$,
    'the 44 index tags with their keys and options');
SELECT is((SELECT count(*)::int FROM system.indexes
            WHERE lower(index_file) <> lower(table_name::text) || '.adi' OR page_size <> 512), 0,
          'every tag lives in its table''s index file with page size 512');

-- Properties: how many of each kind, and the values that are easy to get wrong.
SELECT results_eq('SELECT property, count(*)::int FROM system.tableproperties GROUP BY 1 ORDER BY 1',
                  $$VALUES ('Comment', 1), ('Table_Auto_Create', 17), ('Table_Default_Index', 11), ('Table_Memo_Block_Size', 10), ('Table_Permission_Level', 17), ('Table_Primary_Key', 16), ('Triggers_Disabled', 17)$$, '89 table properties');
SELECT results_eq('SELECT property, count(*)::int FROM system.fieldproperties GROUP BY 1 ORDER BY 1',
                  $$VALUES ('Comment', 187), ('Field_Can_Be_Null', 47), ('Field_Default_Value', 18), ('Field_Max_Value', 28), ('Field_Min_Value', 31), ('Field_Validation_Msg', 17)$$, '328 field properties');
SELECT results_eq($$SELECT table_name::text, value FROM system.tableproperties
                     WHERE property IN ('Table_Default_Index', 'Comment')
                       AND table_name::text IN ('vyradum', 'vyradpp', 'ctp', 'vpreukaz')
                     ORDER BY 1, 2$$,
                  $$VALUES ('ctp', 'Cudzinci prihlásení na trvalý pobyt'), ('ctp', 'IDX_RC'),
                           ('vpreukaz', 'IDX_VPreukaz_Unique'), ('vyradpp', 'idx_PrMeno'), ('vyradum', 'Idx_PrMeno')$$,
                  'table properties keep their exact spelling');
SELECT results_eq($$SELECT table_name::text, field::text COLLATE "default", property, value FROM system.fieldproperties
                     WHERE (table_name::text, field::text) IN (('ocu', 'kodobce'), ('tp', 'prvetpidx'), ('castiobc', 'lenaku'))
                     ORDER BY 1, 2, 3$$,
                  $$VALUES ('castiobc', 'lenaku', 'Comment', 'Len aktualny kataster'),
                           ('castiobc', 'lenaku', 'Field_Default_Value', 'Yes'),
                           ('ocu', 'kodobce', 'Comment', 'Kód obce'),
                           ('ocu', 'kodobce', 'Field_Can_Be_Null', 'False'),
                           ('ocu', 'kodobce', 'Field_Validation_Msg', '''Zadajte platný kód obce'''),
                           ('tp', 'prvetpidx', 'Comment', 'Prvé prihlasenie na TP :  0-Narodenie, 1-štátne občianstvo '),
                           ('tp', 'prvetpidx', 'Field_Max_Value', '1'),
                           ('tp', 'prvetpidx', 'Field_Min_Value', '0')$$,
                  'field properties keep their exact texts, quotes and blanks included');

-- The 34 row triggers under their names (an instead-of trigger runs before the row is written); the
-- after-parts of instead-of triggers ("..._After") and the server layer's own triggers are left out.
SELECT results_eq(
    $$SELECT c.relname::text COLLATE "default", t.tgname::text COLLATE "default",
             CASE WHEN t.tgtype & 2 = 2 THEN 'BEFORE' ELSE 'AFTER' END,
             CASE WHEN t.tgtype & 4 = 4 THEN 'INSERT' WHEN t.tgtype & 8 = 8 THEN 'DELETE' ELSE 'UPDATE' END
        FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid JOIN pg_proc p ON p.oid = t.tgfoid
       WHERE NOT t.tgisinternal AND t.tgtype & 1 = 1 AND t.tgname !~ '_after$'
         AND p.pronamespace = 'public'::regnamespace
       ORDER BY 1, 2$$,
    $$SELECT * FROM (VALUES
    ('ocu', 'ocu_insteadofupdate', 'BEFORE', 'UPDATE'),
    ('ocu', 'ocu_insteadofinsert', 'BEFORE', 'INSERT'),
    ('ulice', 'tr_ra_ulice_afterupdate', 'AFTER', 'UPDATE'),
    ('ulice', 'ulice_insteadofinsert', 'BEFORE', 'INSERT'),
    ('castiobc', 'castiobc_insteadofinsert', 'BEFORE', 'INSERT'),
    ('castiobc', 'castiobc_afterupdate', 'AFTER', 'UPDATE'),
    ('adresy', 'adresy_insteadofinsert', 'BEFORE', 'INSERT'),
    ('adresy', 'adresy_afterdelete', 'AFTER', 'DELETE'),
    ('adresy', 'adresy_insteadofupdate', 'BEFORE', 'UPDATE'),
    ('tp', 'tr_ra_tp_afterdelete', 'AFTER', 'DELETE'),
    ('tp', 'tr_ra_tp_insteadofinsert', 'BEFORE', 'INSERT'),
    ('tp', 'tr_ra_tp_insteadofupdate', 'BEFORE', 'UPDATE'),
    ('vyradum', 'tr_ra_vyradum_insteadofupdate', 'BEFORE', 'UPDATE'),
    ('pp', 'tr_ra_pp_afterinsert', 'AFTER', 'INSERT'),
    ('pp', 'tr_ra_pp_afterupdate', 'AFTER', 'UPDATE'),
    ('pp', 'tr_ra_pp_afterdelete', 'AFTER', 'DELETE'),
    ('pp', 'tr_ra_pp_beforeinsert', 'BEFORE', 'INSERT'),
    ('pp', 'tr_ra_pp_beforeupdate', 'BEFORE', 'UPDATE'),
    ('osoby', 'tr_osoby_insteadofinsert', 'BEFORE', 'INSERT'),
    ('osoby', 'tr_osoby_insteadofupdate', 'BEFORE', 'UPDATE'),
    ('zp', 'tr_ra_zp_afterinsert', 'AFTER', 'INSERT'),
    ('zp', 'tr_ra_zp_afterupdate', 'AFTER', 'UPDATE'),
    ('zp', 'tr_ra_zp_afterdelete', 'AFTER', 'DELETE'),
    ('zp', 'tr_ra_zp_beforeinsert', 'BEFORE', 'INSERT'),
    ('zp', 'tr_ra_zp_beforeupdate', 'BEFORE', 'UPDATE'),
    ('vyradtp', 'tr_ra_vyradtp_insteadofupdate', 'BEFORE', 'UPDATE'),
    ('vyradpp', 'tr_ra_vyradpp_insteadofupdate', 'BEFORE', 'UPDATE'),
    ('vyradzp', 'tr_ra_vyradzp_insteadofupdate', 'BEFORE', 'UPDATE'),
    ('ctp', 'tr_ra_ctp_insteadofupdate', 'BEFORE', 'UPDATE'),
    ('ctp', 'tr_ra_ctp_afterdelete', 'AFTER', 'DELETE'),
    ('ctp', 'tr_ra_ctp_insteadofinsert', 'BEFORE', 'INSERT'),
    ('okr_def', 'okr_def_afterinsert', 'AFTER', 'INSERT'),
    ('okr_def', 'okr_def_afterupdate', 'AFTER', 'UPDATE'),
    ('okr_def', 'okr_def_afterdelete', 'AFTER', 'DELETE')) t ORDER BY 1, 2$$,
    'the 34 row triggers with their tables, timings and events');

-- The fourteen rules.
SELECT results_eq(
    $$SELECT name, parent::text, child::text, upper(child_tag), update_rule, delete_rule, fail_table,
             primary_key_message, cascade_message FROM system.relations ORDER BY name$$,
    $$SELECT * FROM (VALUES
        ('Adresy_OcU', 'ocu', 'adresy', 'IDOBCE', 1, 2, NULL::text, '', ''),
        ('Ulice_CastiObc', 'castiobc', 'ulice', 'IDCOBCE', 1, 2, NULL, 'Ulice_CastiObc: Chyba (Primary Key Violation)', 'Ulice_CastiObc: Chyba pri kaskad. aktualizacii'),
        ('Adresy_CastiObc', 'castiobc', 'adresy', 'IDCOBCE', 1, 2, NULL, 'Adresy_CastiObc: Chyba (Primary Key Violation)', 'Adresy_CastiObc: Chyba pri kaskad. aktualizacii'),
        ('Adresy_Ulice', 'ulice', 'adresy', 'IDULICE', 1, 2, NULL, 'Adresy_Ulice: Chyba (Primary Key Violation)', 'Adresy_Ulice: Chyba pri kaskad. aktualizacii'),
        ('TP_Osoby', 'osoby', 'tp', 'IDX_RC', 1, 2, NULL, '', 'TP_Osoby: Chyba pri kaskad. aktualizacii'),
        ('PP_Osoby', 'osoby', 'pp', 'IDX_RC', 1, 2, NULL, 'PP_Osoby: Chyba (Primary Key Violation)', 'PP_Osoby: Chyba pri kaskad. aktualizacii'),
        ('ZP_TP', 'tp', 'zp', 'IDX_RC', 1, 2, NULL, 'TP_ZP: Chyba (Primary Key Violation)', 'TP_ZP: Chyba pri kaskad. aktualizacii'),
        ('TP_Adresy', 'adresy', 'tp', 'IDADRESA', 1, 2, NULL, '', ''),
        ('PP_Adresy', 'adresy', 'pp', 'IDADRESA', 1, 2, NULL, '', ''),
        ('cTP_Adresy', 'adresy', 'ctp', 'IDADRESA', 1, 2, NULL, '', ''),
        ('cTP_Osoby', 'osoby', 'ctp', 'IDX_RC', 1, 2, NULL, '', ''),
        ('Okrsky_Adresy', 'adresy', 'okrsky', 'IDADRESA', 1, 2, NULL, '', ''),
        ('Okr_Def_CastiObc', 'castiobc', 'okr_def', 'OKRS_DEF_IDCOBCE', 1, 2, NULL, '', ''),
        ('Okr_Def_Ulice', 'ulice', 'okr_def', 'OKRS_DEF_IDULICA', 1, 2, NULL, '', '')) r ORDER BY 1$$,
    'the fourteen referential rules');

SELECT results_eq(
    'SELECT alias, path, is_global, authenticate_active_user, static_path, user_name FROM system.links',
    $$VALUES ('LinkToStatCis', '..\StatCis.add', TRUE, FALSE, FALSE, 'Public')$$,
    'the link to the code-list dictionary');

SELECT results_eq('SELECT Version_Major::int, Version_Minor::int FROM system.dictionary',
                  $$VALUES (1, 2)$$, 'the dictionary reports version 1.2');
-- The other 21 properties; the table-encryption password is kept only as a verifier, never in clear.
SELECT results_eq(
    $$SELECT default_table_path, temp_table_path, log_in_required, verify_access_rights,
             encrypt_table_password LIKE 'SCRAM-SHA-256$%', encrypt_new_table, enable_internet,
             internet_security_level::int, max_failed_attempts::int, logins_disabled,
             logins_disabled_msg || comment || user_defined_prop || fts_delimiters || fts_noise_words
             || fts_drop_chars || fts_conditional_chars || query_log_table,
             encrypt_indexes, encrypt_communication, disable_dll_caching
        FROM system.dictionary$$,
    $$VALUES ('.\', '.\', TRUE, TRUE, TRUE, TRUE, FALSE, 2, 5, FALSE, '', TRUE, TRUE, FALSE)$$,
    'the dictionary properties as the script sets them');

SELECT * FROM finish();
ROLLBACK;
