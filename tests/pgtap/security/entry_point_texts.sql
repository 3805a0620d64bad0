-- Every text parameter (bpchar, text, varchar) of every register routine in schema public (those of
-- DB:Owner; trigger functions aside) given a NULL, a text of 10,000 characters and texts that would
-- end a quoted literal, identifier or dollar quote and run SQL of their own, the other arguments NULL;
-- each call in a subtransaction. A call succeeds or is refused with a SQLSTATE of its cause, never an
-- internal error (class XX) or a system error (class 58), and the connection stays; no injected SQL
-- ever runs. Where an entry point stores a text, it stores the injection verbatim and refuses the
-- over-long text with 22001.
BEGIN;
SELECT plan(15);

SELECT test_support.sample_municipality();

-- The texts given, by kind.
CREATE TEMP TABLE et_texts (kind text, value text);
INSERT INTO et_texts VALUES
    ('null', NULL),
    ('long', repeat('Ľ', 10000)),
    ('literal', 'x''); DROP TABLE Osoby; --'),
    ('concatenation', '''||public.et_hit()||'''),
    ('sleep', '''||pg_sleep(0)||'''),
    ('dollar', '$$||public.et_hit()||$$'),
    ('identifier', 'x"; DROP TABLE et_canary; --');

-- The routines and their text parameters, with the call that gives one of them a value.
CREATE TEMP TABLE et_params AS
SELECT p.oid AS routine, p.proname::text AS name, a.i AS position, coalesce(p.proargnames[a.i], '$' || a.i) AS parameter
  FROM pg_proc p
 CROSS JOIN LATERAL unnest(p.proargtypes::oid[]) WITH ORDINALITY AS a(type, i)
 WHERE p.pronamespace = 'public'::regnamespace AND pg_get_userbyid(p.proowner) = 'DB:Owner'
   AND p.prorettype NOT IN ('trigger'::regtype, 'event_trigger'::regtype)
   AND a.type IN ('bpchar'::regtype, 'text'::regtype, 'varchar'::regtype);

CREATE FUNCTION pg_temp.call_of(routine oid, place bigint, value text) RETURNS text LANGUAGE sql AS $$
    SELECT format(CASE p.prokind WHEN 'p' THEN 'CALL public.%I(%s)' ELSE 'SELECT count(*) FROM public.%I(%s)' END,
                  p.proname,
                  -- Cast by the type's own name: format_type() calls bpchar "character", which is char(1).
                  (SELECT string_agg(CASE WHEN a.i = place THEN quote_nullable(value) ELSE 'NULL' END || '::'
                                     || CASE WHEN t.typnamespace = 'pg_catalog'::regnamespace
                                             THEN 'pg_catalog.' || quote_ident(t.typname) ELSE a.type::regtype::text END,
                                     ', ' ORDER BY a.i)
                     FROM unnest(p.proargtypes::oid[]) WITH ORDINALITY AS a(type, i)
                     JOIN pg_type t ON t.oid = a.type))
      FROM pg_proc p WHERE p.oid = routine;
$$;

-- 'ok' or the SQLSTATE; an 'ok' after which Osoby or the canary is missing says so.
CREATE FUNCTION pg_temp.outcome(call text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    intact boolean;
BEGIN
    BEGIN
        EXECUTE call;
        intact := to_regclass('public.osoby') IS NOT NULL AND to_regclass('public.et_canary') IS NOT NULL;
        RAISE EXCEPTION USING ERRCODE = 'ZZ000';
    EXCEPTION
        WHEN SQLSTATE 'ZZ000' THEN
            RETURN CASE WHEN intact THEN 'ok' ELSE 'ok, but a table is gone' END;
        WHEN OTHERS THEN
            RETURN SQLSTATE;
    END;
END $$;

CREATE TEMP TABLE et_outcomes (name text, parameter text, kind text, outcome text);

-- What injected SQL would do, and how it would show: a canary table, and a counter that neither a
-- rolled-back subtransaction nor a refusal takes back, advanced by injected calls, by dropping Osoby
-- or the canary, and by any other DDL statement.
CREATE TABLE et_canary (a integer);
CREATE SEQUENCE et_injected;
CREATE SEQUENCE et_ddl;
CREATE FUNCTION public.et_hit() RETURNS text LANGUAGE sql AS $$ SELECT nextval('public.et_injected')::text $$;
GRANT EXECUTE ON FUNCTION public.et_hit() TO PUBLIC;
GRANT USAGE ON SEQUENCE et_injected, et_ddl TO PUBLIC;
CREATE FUNCTION public.et_dropped() RETURNS event_trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM pg_event_trigger_dropped_objects() WHERE object_name IN ('osoby', 'et_canary')) THEN
        PERFORM nextval('public.et_injected');
    END IF;
END $$;
CREATE FUNCTION public.et_any_ddl() RETURNS event_trigger LANGUAGE plpgsql AS $$
BEGIN
    PERFORM nextval('public.et_ddl');
END $$;

-- The calls of the entry points that store texts, with simple valid values.
CREATE FUNCTION pg_temp.text_of(k text) RETURNS text LANGUAGE sql AS $$ SELECT value FROM et_texts WHERE kind = k $$;
CREATE FUNCTION pg_temp.tp(rc1 text, extra jsonb) RETURNS void LANGUAGE sql AS $$
    SELECT test_support.call_with('sp_RA_TP', test_support.citizen(rc1, '0001')
        || jsonb_build_object('IdAdresa', 1, 'CisByt', '5', 'DatPrihl', '2024-03-01', 'TP_Bez', FALSE,
                              'RC1_Orig', rc1, 'RC2_Orig', '0001', 'Vzdel', 2, 'Dovod', 1) || extra);
$$;
CREATE FUNCTION pg_temp.pp(rc1 text, extra jsonb) RETURNS void LANGUAGE sql AS $$
    SELECT test_support.call_with('sp_RA_PP', test_support.citizen(rc1, '0001')
        || jsonb_build_object('IdAdresa', 4, 'CisByt', '2', 'DatPrihl', '2024-01-01', 'PP_Do', '2030-01-01',
                              'TP_Stat', 'Slovenská republika', 'RC1_Orig', rc1, 'RC2_Orig', '0001') || extra);
$$;

-- Every DDL statement from here on is counted.
CREATE EVENT TRIGGER et_drops ON sql_drop EXECUTE FUNCTION public.et_dropped();
CREATE EVENT TRIGGER et_ddl ON ddl_command_start EXECUTE FUNCTION public.et_any_ddl();
SET LOCAL statement_timeout = '300s';
INSERT INTO et_outcomes
SELECT r.name, r.parameter, t.kind, pg_temp.outcome(pg_temp.call_of(r.routine, r.position, t.value))
  FROM et_params r CROSS JOIN et_texts t;
RESET statement_timeout;

SELECT cmp_ok((SELECT count(DISTINCT name) FROM et_outcomes), '>=', 60::bigint,
              'the sweep reaches the register''s routines with text parameters (at least 60)');
SELECT is((SELECT string_agg(DISTINCT name || '.' || parameter || ' ' || kind || ': ' || outcome, '; ')
             FROM et_outcomes WHERE left(outcome, 2) IN ('XX', '58') OR outcome NOT SIMILAR TO '(ok|[0-9A-Z]{5})'),
          NULL, 'no call ended with an internal or system error, or with a table gone');
SELECT diag(kind || ': ' || string_agg(outcome || ' ×' || n, ', ' ORDER BY n DESC))
  FROM (SELECT kind, outcome, count(*) AS n FROM et_outcomes GROUP BY kind, outcome) o
 GROUP BY kind ORDER BY kind;
SELECT diag('a long text accepted by ' || string_agg(DISTINCT name || '.' || parameter, ', '))
  FROM et_outcomes WHERE kind = 'long' AND outcome = 'ok';

-- Where an entry point stores a text, it stores the injection as given, and refuses a text longer than
-- its field.
SELECT pg_temp.tp('700101', jsonb_build_object('Priezv', pg_temp.text_of('literal'), 'Meno', pg_temp.text_of('sleep'),
                                               'Rodeny', pg_temp.text_of('dollar'), 'MiestoNar', pg_temp.text_of('identifier')));
SELECT results_eq($$SELECT rtrim(Priezv), rtrim(Meno), rtrim(Rodeny), rtrim(MiestoNar) FROM Osoby WHERE RC1 = '700101'$$,
                  $$SELECT pg_temp.text_of('literal'), pg_temp.text_of('sleep'), pg_temp.text_of('dollar'),
                           pg_temp.text_of('identifier')$$,
                  'sp_RA_TP stores the person''s names as given');
SELECT is(test_support.sqlstate_of(format('SELECT pg_temp.tp(%L, %L)', '700102',
                                          jsonb_build_object('Priezv', pg_temp.text_of('long')))),
          '22001', 'sp_RA_TP refuses a surname longer than its field');
SELECT pg_temp.pp('710101', jsonb_build_object('TP_Obec', pg_temp.text_of('literal'),
                                               'PP_Pozn', pg_temp.text_of('concatenation')));
SELECT results_eq($$SELECT rtrim(TP_Obec), rtrim(Pozn) FROM PP WHERE RC1 = '710101'$$,
                  $$SELECT pg_temp.text_of('literal'), pg_temp.text_of('concatenation')$$,
                  'sp_RA_PP stores the permanent municipality and the note as given');
SELECT is(test_support.sqlstate_of(format('SELECT pg_temp.pp(%L, %L)', '710102',
                                          jsonb_build_object('PP_Pozn', pg_temp.text_of('long')))),
          '22001', 'sp_RA_PP refuses a note longer than its field');
CALL sp_VPreukaz('700101', '0001', 1, '2024-09-30', $v$');--$$"x$v$, '2024-09-01');
SELECT is((SELECT rtrim(CisloPreukazu) FROM VPreukaz WHERE RC1 = '700101'), $v$');--$$"x$v$,
          'sp_VPreukaz stores the card number as given');
SELECT is(test_support.sqlstate_of(format('CALL sp_VPreukaz(%L, %L, 1, %L, %L, %L)', '700101', '0001', '2024-09-30',
                                          pg_temp.text_of('long'), '2024-09-01')),
          '22001', 'sp_VPreukaz refuses a card number longer than its field');
CALL sp_CreateNewUser('x"; DROP ROLE "DbSys"; --$$', pg_temp.text_of('sleep'), TRUE, FALSE, FALSE);
SELECT is((SELECT count(*) FROM pg_roles WHERE rolname = 'x"; DROP ROLE "DbSys"; --$$')::int, 1,
          'sp_CreateNewUser makes a user of the name as given');
SELECT is(test_support.sqlstate_of(format('CALL sp_CreateNewUser(%L, %L, TRUE, FALSE, FALSE)',
                                          pg_temp.text_of('long'), 'x')),
          '22001', 'sp_CreateNewUser refuses a name longer than a user''s name may be');

SELECT is((SELECT is_called FROM et_injected), FALSE, 'no injected SQL ran');
SELECT is((SELECT is_called FROM et_ddl), FALSE, 'no call ran a DDL statement');
SELECT ok(to_regclass('public.osoby') IS NOT NULL AND to_regclass('public.et_canary') IS NOT NULL,
          'Osoby and the canary are still there');
-- The counters do see injected SQL.
DO $$
BEGIN
    PERFORM pg_temp.outcome('SELECT ''x' || pg_temp.text_of('concatenation') || 'x''');
    PERFORM pg_temp.outcome('SELECT (''' || pg_temp.text_of('literal'));
END $$;
SELECT is((SELECT is_called FROM et_injected), TRUE, 'a text run as SQL is seen');
SELECT is((SELECT is_called FROM et_ddl), TRUE, 'a DDL statement is seen');

SELECT * FROM finish();
ROLLBACK;
