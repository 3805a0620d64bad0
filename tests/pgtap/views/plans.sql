-- What a full read of a view costs beyond its joins: the office lookups run once per query (as an
-- init plan), and the formatting functions are inlined, so no row calls them.
BEGIN;
SELECT plan(15);

-- Each view that needs an office lookup calls it only in the output of an init plan's Result node,
-- where it runs once; every other reference reads the init plan's value.
CREATE TEMP TABLE lookups (view_name text, lookup text);
INSERT INTO lookups VALUES
    ('v_TP', 'ocu_obec()'), ('v_cTP', 'ocu_obec()'), ('v_TlacTP', 'ocu_obec()'), ('v_TlacZP', 'ocu_obec()'),
    ('v_Obyv512_TP', 'ocu_obec()'), ('v_Volici_SR', 'ocu_obec()'), ('v_Volici_Cudz', 'ocu_obec()'),
    ('v_Casti_Obce', 'ocu_mensiny()'), ('v_Okrsky_Men', 'obec_men()');
SELECT ok(test_support.plan_of('SELECT * FROM ' || view_name) ~ ('InitPlan.*Output: ' || replace(lookup, '()', '\(\)'))
          AND NOT EXISTS (SELECT FROM regexp_split_to_table(test_support.plan_of('SELECT * FROM ' || view_name), E'\n') l
                           WHERE position(lookup IN l) > 0 AND l !~ ('^\s*Output: ' || replace(lookup, '()', '\(\)') || '$')),
          view_name || ': ' || lookup || ' once per query')
  FROM lookups;

-- No row of a full read calls CeleMeno, Titul, Vek, udf_StrToInt or UlCOb_cDomu_cOrien.
CREATE TEMP TABLE full_reads (view_name text);
INSERT INTO full_reads VALUES ('v_TP'), ('v_PP'), ('v_VyradTP'), ('v_TlacZozn_TP'), ('v_Volici_SR'), ('v_PP_Hromadne');
SELECT doesnt_match(lower(test_support.plan_of('SELECT * FROM ' || view_name)),
                    '(celemeno|titul|vek|udf_strtoint|ulcob_cdomu_corien)\(',
              view_name || ': the formatting functions are inlined')
  FROM full_reads;

SELECT * FROM finish();
ROLLBACK;
