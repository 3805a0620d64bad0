-- Helpers the pgTAP files share. The test runner installs them into the test dictionary once,
-- before the files run; every principal may use them (files switch session users).
CREATE SCHEMA IF NOT EXISTS test_support;
GRANT USAGE ON SCHEMA test_support TO PUBLIC;

-- Runs one statement and undoes it: 'ok', or the SQLSTATE and message of its refusal.
CREATE OR REPLACE FUNCTION test_support.attempt(sql text) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE sql;
    RAISE EXCEPTION USING ERRCODE = 'ZZ000';
EXCEPTION
    WHEN SQLSTATE 'ZZ000' THEN RETURN 'ok';
    WHEN OTHERS THEN RETURN SQLSTATE || ' ' || SQLERRM;
END $$;

-- The same, when the SQLSTATE alone tells the cases apart: 'ok' or the SQLSTATE.
CREATE OR REPLACE FUNCTION test_support.sqlstate_of(sql text) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE sql;
    RAISE EXCEPTION USING ERRCODE = 'ZZ000';
EXCEPTION
    WHEN SQLSTATE 'ZZ000' THEN RETURN 'ok';
    WHEN OTHERS THEN RETURN SQLSTATE;
END $$;

-- Runs one statement under whatever session user is set and keeps its outcome, 'ok' or the SQLSTATE,
-- in the setting test_support.outcome, to be read back once the file's own user is restored.
CREATE OR REPLACE FUNCTION test_support.outcome_of(call text) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE call;
    PERFORM set_config('test_support.outcome', 'ok', true);
EXCEPTION
    WHEN OTHERS THEN
        PERFORM set_config('test_support.outcome', SQLSTATE, true);
END $$;

-- The same for a query: keeps its single value, or the SQLSTATE of its failure.
CREATE OR REPLACE FUNCTION test_support.result_of(query text) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    result text;
BEGIN
    EXECUTE query INTO result;
    PERFORM set_config('test_support.outcome', result, true);
EXCEPTION
    WHEN OTHERS THEN
        PERFORM set_config('test_support.outcome', SQLSTATE, true);
END $$;

-- The value of one expression as text (NULL stays NULL), so that a table of cases can hold the
-- calls of functions with different signatures.
CREATE OR REPLACE FUNCTION test_support.text_of(expression text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    result text;
BEGIN
    EXECUTE 'SELECT (' || expression || ')::text' INTO result;
    RETURN result;
END $$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA test_support TO PUBLIC;

-- The rows of a query as one text, for a table of cases: each row's columns in order, right-trimmed
-- (fixed-width texts compare without their padding), NULL written as NULL, joined by "|"; rows
-- joined by " ; " in the query's order.
CREATE OR REPLACE FUNCTION test_support.rows_text(query text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    result text;
BEGIN
    EXECUTE format('SELECT string_agg(r.line, %L ORDER BY r.n) FROM (
                        SELECT row_number() OVER () AS n,
                               (SELECT string_agg(coalesce(rtrim(j.value), %L), %L ORDER BY j.i)
                                  FROM json_each_text(row_to_json(q)) WITH ORDINALITY AS j(key, value, i)) AS line
                          FROM (%s) q) r', ' ; ', 'NULL', '|', query)
        INTO result;
    RETURN result;
END $$;

-- The verbose plan of a query (without costs), one text.
CREATE OR REPLACE FUNCTION test_support.plan_of(query text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    line text;
    plan text := '';
BEGIN
    FOR line IN EXECUTE 'EXPLAIN (VERBOSE, COSTS OFF) ' || query LOOP
        plan := plan || line || E'\n';
    END LOOP;
    RETURN plan;
END $$;

-- A small register for the view tests, over the sample code list (municipality 501433, Dunajská
-- Streda, district 201, region 2). The office (district numbers as given) sits at address 1.
--   parts:     0001 'Stred' (TrPor 1, minority name 'Közép'), 0002 'Malé Blahovo' (TrPor 2)
--   streets:   0001 'Hlavná' (minority name 'Fő utca') in 0001, 0002 'Krátka' in 0002
--   addresses: 1  Stred 100, Hlavná 12b, 92901, area 832910, district 1   (the office)
--              2  Malé Blahovo 200, no street, no orientation number, district NULL
--              3  Stred 100, Hlavná 14, postal code 99999 and area 777777 not in the code list
--              4  Malé Blahovo 101, Krátka 2, 92901, district 2
--   persons:   800101/1234 Novák Ján, Ing. PhD., born 15.5.1980, citizen: TP at 1 flat '12a',
--                          PP at 2 (ends in a year)
--              900101/0001 Kováčová Mária, born 1.1.1990, citizen: TP without address (carries 1)
--              850202/2222 Horváth Peter, born 2.2.1985, citizenship NULL: TP at 2
--              950303/3333 Szabó Anna, born 3.3.1995: only PP at 3, ended yesterday
--              700404/4444 Smith John, foreigner: cTP at 4, Volby FALSE, VolbyEP TRUE
-- The residence flags of Osoby are set as the data says (TP, PP, ZP, cTP).
CREATE OR REPLACE FUNCTION test_support.view_register() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa, Mensiny, NazovMen) VALUES ('501433', 2, 0, TRUE, 'Dunajszerdahely');
    INSERT INTO CastiObc (IdCObce, NazCObce, TrPor, cKU, NazCObceMen) VALUES
        ('0001', 'Stred', 1, '832910', 'Közép'), ('0002', 'Malé Blahovo', 2, '832910', NULL);
    INSERT INTO Ulice (IdUlica, NazUlica, IdCObce, LenACO, NazUlicaMen) VALUES
        ('0001', 'Hlavná', '0001', FALSE, 'Fő utca'), ('0002', 'Krátka', '0002', FALSE, NULL);
    INSERT INTO Adresy (IdObce, IdCObce, CisDomu, IdUlice, CisOrien, CisOrienZn, PSC, IdKU, Okrsok) VALUES
        ('501433', '0001', 100, '0001', 12, 'b', '92901', '832910', 1),
        ('501433', '0002', 200, NULL, NULL, NULL, '92901', '832910', NULL),
        ('501433', '0001', 100, '0001', 14, NULL, '99999', '777777', 1),
        ('501433', '0002', 101, '0002', 2, NULL, '92901', '832910', 2);
    UPDATE OcU SET IdAdresa = 1;
    INSERT INTO Osoby (RC1, RC2, Priezv, Meno, TitulPred, TitulZa, DatNar, ObcanSR) VALUES
        ('800101', '1234', 'Novák', 'Ján', 'Ing.', 'PhD.', '1980-05-15', TRUE),
        ('900101', '0001', 'Kováčová', 'Mária', NULL, NULL, '1990-01-01', TRUE),
        ('950303', '3333', 'Szabó', 'Anna', NULL, NULL, '1995-03-03', TRUE),
        ('700404', '4444', 'Smith', 'John', NULL, NULL, '1970-04-04', FALSE);
    -- The person triggers refuse to change a person who is no citizen while a TP row exists, so this
    -- one gets its flags with the insert.
    INSERT INTO Osoby (RC1, RC2, Priezv, Meno, DatNar, ObcanSR, TP, PP, ZP, cTP) VALUES
        ('850202', '2222', 'Horváth', 'Peter', '1985-02-02', NULL, TRUE, FALSE, FALSE, FALSE);
    INSERT INTO TP (RC1, RC2, IdAdresa, CisByt, TP_Bez, DatPrihl) VALUES
        ('800101', '1234', 1, '12a', FALSE, '2014-02-03'),
        ('900101', '0001', 1, NULL, TRUE, '2014-03-03'),
        ('850202', '2222', 2, NULL, FALSE, '2010-11-11');
    INSERT INTO PP (RC1, RC2, IdAdresa, CisByt, DatPrihl, PP_Do) VALUES
        ('800101', '1234', 2, NULL, '2020-01-01', current_date + 365),
        ('950303', '3333', 3, '1', '2020-01-01', current_date - 1);
    INSERT INTO cTP (RC1, RC2, IdAdresa, CisByt, TP_Bez, Volby, VolbyEP, PrveVolbyEP) VALUES
        ('700404', '4444', 4, '3', FALSE, FALSE, TRUE, '2009');
    UPDATE Osoby o SET TP = EXISTS (SELECT FROM TP t WHERE t.RC1 = o.RC1 AND t.RC2 = o.RC2),
                       PP = EXISTS (SELECT FROM PP p WHERE p.RC1 = o.RC1 AND p.RC2 = o.RC2),
                       ZP = EXISTS (SELECT FROM ZP z WHERE z.RC1 = o.RC1 AND z.RC2 = o.RC2),
                       cTP = EXISTS (SELECT FROM cTP c WHERE c.RC1 = o.RC1 AND c.RC2 = o.RC2)
     WHERE o.RC1 <> '850202';
END $$;

-- Calls the register routine named routine (one of schema public, without overloads) with the
-- arguments of the object args, by parameter name in any letter case: each value is cast to its
-- parameter's type, a parameter not in args gets NULL, and a name that is no parameter is an error.
-- A procedure is CALLed; a function's rows are thrown away. Saves a table of cases from spelling out
-- the 74 arguments of a registration.
CREATE OR REPLACE FUNCTION test_support.call_with(routine text, args jsonb) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    r pg_proc;
    given jsonb := (SELECT coalesce(jsonb_object_agg(lower(k), v), '{}') FROM jsonb_each(args) AS e(k, v));
    list text;
    unknown text;
BEGIN
    SELECT * INTO STRICT r FROM pg_proc p
     WHERE p.pronamespace = 'public'::regnamespace AND p.proname = lower(routine);
    SELECT string_agg(k, ', ') INTO unknown FROM jsonb_object_keys(given) AS k
     WHERE NOT k = ANY (r.proargnames[1:r.pronargs]);
    IF unknown IS NOT NULL THEN
        RAISE EXCEPTION '%: no parameter %', routine, unknown;
    END IF;
    -- Cast by the type's own name: format_type() calls bpchar "character", which is char(1).
    SELECT string_agg(format('%L::pg_catalog.%I', given ->> a.name, t.typname), ', ' ORDER BY a.i)
      INTO list
      FROM unnest(r.proargnames[1:r.pronargs], r.proargtypes::oid[]) WITH ORDINALITY AS a(name, type, i)
      JOIN pg_type t ON t.oid = a.type;
    EXECUTE format(CASE r.prokind WHEN 'p' THEN 'CALL %I(%s)' ELSE 'SELECT count(*) FROM %I(%s)' END,
                   r.proname, list);
END $$;

-- A small municipality for the residence tests: the office of Gabčíkovo (code 501522 of the sample
-- code lists) at address 3, a part of the municipality and a street, and four addresses:
--   1  Stred 100, Hlavná 12b, 93005      2  Stred 101, no street, 93005
--   3  Stred 1 (the office), Hlavná 1    4  Stred 102, Hlavná 14, 93005
CREATE OR REPLACE FUNCTION test_support.sample_municipality() RETURNS void LANGUAGE sql AS $$
    INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa) VALUES ('501522', 2, 0);
    INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0001', 'Stred');
    INSERT INTO Ulice (IdUlica, NazUlica, IdCObce) VALUES ('0001', 'Hlavná', '0001');
    INSERT INTO Adresy (IdObce, IdCObce, CisDomu, IdUlice, CisOrien, CisOrienZn, PSC, PCD) VALUES
        ('501522', '0001', 100, '0001', 12, 'b', '93005', 'PCD100'),
        ('501522', '0001', 101, NULL, NULL, NULL, '93005', NULL),
        ('501522', '0001', 1, '0001', 1, NULL, '93005', NULL),
        ('501522', '0001', 102, '0001', 14, NULL, '93005', NULL);
    UPDATE OcU SET IdAdresa = 3;
$$;

-- The 46 person values of a citizen with the birth number rc1/rc2, for test_support.call_with, with
-- the values of overrides in place of the defaults.
CREATE OR REPLACE FUNCTION test_support.citizen(rc1 text, rc2 text, overrides jsonb DEFAULT '{}')
    RETURNS jsonb LANGUAGE sql AS $$
    SELECT jsonb_build_object(
        'RC1', rc1, 'RC2', rc2, 'Priezv', 'Novák', 'Meno', 'Ján', 'Rodeny', 'Novák', 'TitulPred', 'Ing.',
        'TitulZa', NULL, 'DatNar', '1970-05-15', 'ZahrNar', FALSE, 'StatNar', 'Slovenská republika',
        'OkresNar', 'Dunajská Streda', 'MiestoNar', 'Gabčíkovo', 'Narodnost', 'slovenská', 'Pohlavie', 'M',
        'RodStav', 'Z', 'ObcanSR', TRUE, 'ObcanEU', FALSE, 'StatObc', 'SR', 'Svojpravny', TRUE, 'Trest', 0,
        'COP', 'EA123456', 'VydalOP', 'OR PZ DS', 'ManzRC1', '755515', 'ManzRC2', '0002',
        'ManzPriezv', 'Nováková', 'ManzMeno', 'Eva', 'ManzRodeny', 'Malá', 'ManzTitulPred', NULL,
        'ManzTitulZa', NULL, 'DatZmRodStav', '1995-06-01', 'OtecRC1', '450101', 'OtecRC2', '001',
        'OtecPriezv', 'Novák', 'OtecMeno', 'Peter', 'OtecRodeny', 'Novák', 'OtecTitulPred', NULL,
        'OtecTitulZa', NULL, 'MatkaRC1', '485101', 'MatkaRC2', '002', 'MatkaPriezv', 'Nováková',
        'MatkaMeno', 'Anna', 'MatkaRodena', 'Veľká', 'MatkaTitulPred', NULL, 'MatkaTitulZa', NULL,
        'KodZastupca', 0, 'Zastupca', 'nikto') || overrides;
$$;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA test_support TO PUBLIC;
