-- The thirty functions of the function script: signatures, parameter names, results, volatility and
-- who may execute them; and the pure expressions inlined into the queries that call them.
BEGIN;
SELECT plan(32);

CREATE TEMP TABLE functions (signature text, parameters text, result text, volatility "char");
INSERT INTO functions VALUES
    ('UlCOb_cDomu_cOrien(bpchar,bpchar,integer,integer,bpchar)', 'CObce_Obec,Ulica,cDomu,cOrien,cOrienZn', 'character', 'i'),
    ('Get_New_Stahov_PorCis(date)', 'Datum', 'integer', 'v'),
    ('Titul(bpchar,bpchar)', 'TitulPred,TitulZa', 'character', 'i'),
    ('RC(bpchar,bpchar)', 'RC1,RC2', 'character', 'i'),
    ('CeleMeno(bpchar,bpchar,bpchar,bpchar,integer)', 'Priezv,Meno,TitulPred,TitulZa,TvarMena', 'character', 'i'),
    ('CastObce_Obec(bpchar,bpchar)', 'Obec,CastObce', 'character', 'i'),
    ('cOr_Zn(integer,bpchar)', 'cOrien,cOrienZn', 'character', 'i'),
    ('Ul_cOr(bpchar,bpchar)', 'Ulica,cOrien', 'character', 'i'),
    ('Ul_cDomu_cOrien(bpchar,integer,bpchar)', 'Ulica,cDomu,cOrien', 'character', 'i'),
    ('Vek(date,date)', 'DatOd,DatDo', 'integer', 'i'),
    ('fc_RA_Narodenie(bpchar,bpchar,bpchar,bpchar,bpchar,date,boolean,bpchar,bpchar,bpchar,bpchar,bpchar,'
     'bpchar,bpchar,bpchar,bpchar,bpchar,bpchar,bpchar,bpchar,bpchar,bpchar,bpchar,bpchar,bpchar,bpchar,bpchar,'
     'bpchar,integer,integer,boolean,date,bpchar,boolean)',
     'RC1,RC2,Priezv,Meno,Rodeny,DatNar,ZahrNar,StatNar,OkresNar,MiestoNar,Narodnost,Pohlavie,RodStav,StatObc,'
     'OtecRC1,OtecRC2,OtecPriezv,OtecMeno,OtecRodeny,OtecTitulPred,OtecTitulZa,MatkaRC1,MatkaRC2,MatkaPriezv,'
     'MatkaMeno,MatkaRodena,MatkaTitulPred,MatkaTitulZa,KodZastupca,IdAdresa,TP_Bez,DatPrihl,CisByt,PrveTP',
     'integer', 'v'),
    ('AktOkres()', '', 'character', 's'),
    ('AktObec()', '', 'character', 's'),
    ('OcU_Obec()', '', 'character', 's'),
    ('OcU_IdAdresa()', '', 'integer', 's'),
    ('OcU_Okres()', '', 'character', 's'),
    ('udf_IdAdresaPP_TP(bpchar,bpchar,integer,bpchar)', '@RC1,@RC2,@IdAdresa,@CisByt', 'boolean', 's'),
    ('udf_IdAdresaTP_PP(bpchar,bpchar,integer,bpchar)', '@RC1,@RC2,@IdAdresa,@CisByt', 'boolean', 's'),
    ('udf_Zastupca(bpchar,bpchar)', '@RC1,@RC2', 'character', 's'),
    ('Vchody(bpchar,bpchar)', '@IdCObce,@CisDomu', 'character', 's'),
    ('Budova_Ulica(bpchar,integer)', '@IdCObce,@CisDomu', 'character', 's'),
    ('udf_Najstarsi_TP(integer,bpchar)', '@IdAdresa,@CisByt', 'character', 's'),
    ('udf_Najstarsi_PP(integer,bpchar)', '@IdAdresa,@CisByt', 'character', 's'),
    ('udf_Najstarsi_TP_PP(integer,bpchar)', '@IdAdresa,@CisByt', 'character', 's'),
    ('udf_TP_PP(bpchar,bpchar)', '@RC1,@RC2', 'boolean', 's'),
    ('udf_Okrsok(bpchar,integer,bpchar,integer,integer)', '@IdCObce,@CisDomu,@IdUlica,@CisOrien,@Okrsok', 'smallint', 's'),
    ('OcU_Mensiny()', '', 'boolean', 's'),
    ('Obec_Men()', '', 'character', 's'),
    ('Budova_KatUz(bpchar,integer)', '@IdCObce,@CisDomu', 'character', 's'),
    ('udf_StrToInt(bpchar)', 'CharInput', 'integer', 'i');

-- Parameter names are compared without regard to case, as unquoted names are folded. Everybody
-- (DB:Public) may execute every function, those that table triggers call included, by the grants of
-- the users script; none runs with its owner's rights.
SELECT is(format('%s -> %s, %s, PUBLIC %s, definer %s', lower(array_to_string(p.proargnames, ',')),
                 format_type(p.prorettype, NULL), p.provolatile,
                 EXISTS (SELECT FROM aclexplode(p.proacl) a WHERE a.grantee = 0 AND a.privilege_type = 'EXECUTE'),
                 p.prosecdef),
          format('%s -> %s, %s, PUBLIC t, definer f', lower(f.parameters), f.result, f.volatility),
          f.signature)
  FROM functions f
  LEFT JOIN pg_proc p ON p.oid = to_regprocedure(f.signature);

SELECT is((SELECT count(*)::integer FROM functions), 30, 'thirty functions');

-- The pure expressions are SQL functions that the planner inlines: no call of them is left in a
-- plan over a table.
CREATE FUNCTION pg_temp.plan_of(query text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    line text;
    plan text := '';
BEGIN
    FOR line IN EXECUTE 'EXPLAIN (VERBOSE, COSTS OFF) ' || query LOOP
        plan := plan || line || E'\n';
    END LOOP;
    RETURN plan;
END $$;
SELECT doesnt_match(pg_temp.plan_of($$
    SELECT Titul(o.TitulPred, o.TitulZa), RC(o.RC1, o.RC2), CeleMeno(o.Priezv, o.Meno, o.TitulPred, o.TitulZa, 3),
           CastObce_Obec(o.MiestoNar, o.OkresNar), cOr_Zn(o.KodZastupca::integer, o.Pohlavie),
           Ul_cOr(o.StatNar, o.RC2), Ul_cDomu_cOrien(o.StatNar, o.KodZastupca::integer, o.RC2),
           UlCOb_cDomu_cOrien(o.MiestoNar, o.StatNar, o.KodZastupca::integer, o.KodZastupca::integer, o.Pohlavie),
           Vek(o.DatNar, current_date), udf_StrToInt(o.RC2)
      FROM Osoby o$$),
    '\m(titul|rc|celemeno|castobce_obec|cor_zn|ul_cor|ul_cdomu_corien|ulcob_cdomu_corien|vek|udf_strtoint)\(',
    'the ten formatting expressions are inlined');

SELECT * FROM finish();
ROLLBACK;
