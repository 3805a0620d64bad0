-- House numbers and address lines: cOr_Zn, Ul_cOr, Ul_cDomu_cOrien, UlCOb_cDomu_cOrien, CastObce_Obec.
BEGIN;
SELECT plan(31);

-- Results are fixed-width values: compared as text, so trailing blanks do not count and leading ones do.
CREATE TEMP TABLE cases (call text, expected text);
INSERT INTO cases VALUES
    -- A number 0 is a number; only NULL is none.
    ($$cOr_Zn(5, 'a')$$, '5a'),
    ($$cOr_Zn(5, ' a ')$$, '5a'),
    ($$cOr_Zn(12, NULL)$$, '12'),
    ($$cOr_Zn(0, NULL)$$, '0'),
    ($$cOr_Zn(NULL, 'a')$$, ''),
    ($$Ul_cOr('Hlavná', '5a')$$, 'Hlavná 5a'),
    ($$Ul_cOr(' Hlavná ', NULL)$$, 'Hlavná'),
    ($$Ul_cOr(NULL, ' 5a')$$, '5a'),
    ($$Ul_cOr(NULL, NULL)$$, ''),
    -- The slash only between two numbers.
    ($$Ul_cDomu_cOrien('Hlavná', 1234, '5a')$$, 'Hlavná 1234/5a'),
    ($$Ul_cDomu_cOrien(NULL, 1234, '5a')$$, '1234/5a'),
    ($$Ul_cDomu_cOrien('Hlavná', NULL, '5')$$, 'Hlavná 5'),
    ($$Ul_cDomu_cOrien('Hlavná', 12, '')$$, 'Hlavná 12'),
    ($$Ul_cDomu_cOrien('Hlavná', 12, NULL)$$, 'Hlavná 12'),
    ($$Ul_cDomu_cOrien('Hlavná', 0, '0')$$, 'Hlavná 0/0'),
    ($$Ul_cDomu_cOrien(NULL, NULL, NULL)$$, ''),
    -- The street, else the part of the municipality; the sign with or without the orientation number.
    ($$UlCOb_cDomu_cOrien('Dolná Ves', 'Hlavná', 12, 5, NULL)$$, 'Hlavná 12/5'),
    ($$UlCOb_cDomu_cOrien('Dolná Ves', 'Hlavná', 12, 5, 'b')$$, 'Hlavná 12/5b'),
    ($$UlCOb_cDomu_cOrien('Dolná Ves', NULL, 123, NULL, NULL)$$, 'Dolná Ves 123'),
    ($$UlCOb_cDomu_cOrien('Dolná Ves', '  ', 123, 7, NULL)$$, 'Dolná Ves 123/7'),
    ($$UlCOb_cDomu_cOrien(NULL, 'Hlavná', NULL, 5, 'b')$$, 'Hlavná 5b'),
    ($$UlCOb_cDomu_cOrien(NULL, 'Hlavná', 12, NULL, 'b')$$, 'Hlavná 12/b'),
    ($$UlCOb_cDomu_cOrien(NULL, NULL, 0, 0, NULL)$$, '0/0'),
    ($$UlCOb_cDomu_cOrien(NULL, NULL, NULL, NULL, NULL)$$, ''),
    -- Arguments are used whole; the result is cut to its 62 characters.
    ($$length(UlCOb_cDomu_cOrien(NULL, repeat('U', 70), 1, 2, NULL))$$, '62'),
    ($$CastObce_Obec('Trnava', 'Modranka')$$, 'Modranka'),
    ($$CastObce_Obec('Trnava', '   ')$$, 'Obec Trnava'),
    ($$CastObce_Obec(' Trnava ', NULL)$$, 'Obec Trnava'),
    ($$CastObce_Obec(NULL, NULL)$$, 'Názov obce / časti obce'),
    ($$CastObce_Obec('', '')$$, 'Názov obce / časti obce'),
    ($$length(CastObce_Obec(repeat('O', 50), NULL))$$, '50');

SELECT is(test_support.text_of(call), expected, call) FROM cases;

SELECT * FROM finish();
ROLLBACK;
