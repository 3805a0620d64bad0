-- Names, titles and birth numbers: Titul, CeleMeno and RC.
BEGIN;
SELECT plan(27);

-- Results are fixed-width values: compared as text, so trailing blanks do not count and leading ones do.
CREATE TEMP TABLE cases (call text, expected text);
INSERT INTO cases VALUES
    ($$Titul('Ing.', 'PhD.')$$, 'Ing. PhD.'),
    ($$Titul('  Ing. ', ' PhD. ')$$, 'Ing. PhD.'),
    ($$Titul(NULL, 'PhD.')$$, 'PhD.'),
    ($$Titul('Ing.', '')$$, 'Ing.'),
    ($$Titul(NULL, NULL)$$, ''),
    -- The four forms with both titles, each with and without titles.
    ($$CeleMeno('S', 'F', 'Ing.', 'PhD.', 0)$$, 'Ing. F S, PhD.'),
    ($$CeleMeno('S', 'F', 'Ing.', 'PhD.', 1)$$, 'Ing. S F, PhD.'),
    ($$CeleMeno('S', 'F', 'Ing.', 'PhD.', 2)$$, 'F S, Ing. PhD.'),
    ($$CeleMeno('S', 'F', 'Ing.', 'PhD.', 3)$$, 'S F, Ing. PhD.'),
    ($$CeleMeno('S', 'F', NULL, NULL, 0)$$, 'F S'),
    ($$CeleMeno('S', 'F', '', '  ', 1)$$, 'S F'),
    ($$CeleMeno('S', 'F', NULL, NULL, 2)$$, 'F S'),
    ($$CeleMeno('S', 'F', NULL, NULL, 3)$$, 'S F'),
    -- Forms 0 and 1 put only the title after the name behind the comma, forms 2 and 3 both titles.
    ($$CeleMeno('Nováková', 'Eva', NULL, 'PhD.', 0)$$, 'Eva Nováková, PhD.'),
    ($$CeleMeno('Nováková', 'Eva', 'Mgr.', NULL, 1)$$, 'Mgr. Nováková Eva'),
    ($$CeleMeno('Nováková', 'Eva', 'Mgr.', NULL, 3)$$, 'Nováková Eva, Mgr.'),
    ($$CeleMeno(' Nováková ', '  Eva ', NULL, ' PhD.', 2)$$, 'Eva Nováková, PhD.'),
    ($$CeleMeno(NULL, 'Eva', NULL, NULL, 3)$$, 'Eva'),
    -- Any other form names the invalid code.
    ($$CeleMeno('S', 'F', NULL, NULL, 7)$$, 'Neplatný kód (7) pre funkciu "CeleMeno"'),
    ($$CeleMeno('S', 'F', NULL, NULL, -1)$$, 'Neplatný kód (-1) pre funkciu "CeleMeno"'),
    ($$CeleMeno('S', 'F', NULL, NULL, NULL)$$, 'Neplatný kód () pre funkciu "CeleMeno"'),
    -- Arguments are used whole; the result is cut to its 90 characters.
    ($$CeleMeno(repeat('P', 50), 'F', NULL, NULL, 3)$$, repeat('P', 50) || ' F'),
    ($$length(CeleMeno(repeat('P', 100), 'F', NULL, NULL, 3))$$, '90'),
    ($$RC('800101', '1234')$$, '800101/1234'),
    ($$RC(' 80010 ', '123 ')$$, '80010/123'),
    ($$RC(NULL, '1234')$$, '      /1234'),
    ($$RC('800101', NULL)$$, '800101/');

SELECT is(test_support.text_of(call), expected, call) FROM cases;

SELECT * FROM finish();
ROLLBACK;
