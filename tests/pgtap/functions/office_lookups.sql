-- The lookups of the municipal office's settings: NULL while OcU has no row, otherwise the row's
-- values with their NULL replacements. (AktObec, AktOkres and, for an existing address, OcU_Obec and
-- OcU_Okres read the code lists through views; the view script's tests cover them.)
BEGIN;
SELECT plan(17);

CREATE TEMP TABLE cases (call text, without_office text, with_office text, with_nulls text);
INSERT INTO cases VALUES
    ('OcU_IdAdresa()', NULL, '0',    '0'),
    ('OcU_Mensiny()',  NULL, 'true', 'false'),
    ('Obec_Men()',     NULL, 'Nagyszombat', ''),
    ('OcU_Obec()',     NULL, NULL,   NULL),
    ('OcU_Okres()',    NULL, NULL,   NULL),
    ('AktObec()',      NULL, NULL,   NULL),
    ('AktOkres()',     NULL, NULL,   NULL);

DELETE FROM OcU;
SELECT is(test_support.text_of(call), without_office, call || ' without an office row') FROM cases;

-- An office at address 0 (no address): the municipality and district by its address are NULL
-- without reading the code lists.
INSERT INTO OcU (KodObce, IdAdresa, Mensiny, NazovMen) VALUES ('500011', 0, TRUE, 'Nagyszombat');
SELECT is(test_support.text_of(call), with_office, call || ' with an office row') FROM cases WHERE call !~ '^Akt';

UPDATE OcU SET IdAdresa = NULL, Mensiny = NULL, NazovMen = NULL;
SELECT is(test_support.text_of(call), with_nulls, call || ' with NULL settings') FROM cases WHERE call !~ '^Akt';

SELECT * FROM finish();
ROLLBACK;
