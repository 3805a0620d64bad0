-- Numbers: the age Vek and the leading number of a text udf_StrToInt.
BEGIN;
SELECT plan(22);

CREATE TEMP TABLE age_cases (born date, on_day date, expected integer);
INSERT INTO age_cases VALUES
    ('1980-05-15', '2020-05-15', 40),
    ('1980-05-15', '2020-05-14', 39),
    ('1980-05-15', '1980-05-15', 0),
    -- Born on 29 February: a year older on 1 March of a common year, on 29 February of a leap one.
    ('2000-02-29', '2001-02-28', 0),
    ('2000-02-29', '2001-03-01', 1),
    ('2000-02-29', '2004-02-28', 3),
    ('2000-02-29', '2004-02-29', 4),
    -- Over the end of a year.
    ('1999-12-31', '2000-01-01', 0),
    ('1999-12-31', '2000-12-31', 1),
    (NULL, '2020-01-01', NULL),
    ('1980-05-15', NULL, NULL);
SELECT is(Vek(born, on_day), expected, format('Vek(%s, %s)', born, on_day)) FROM age_cases;

CREATE TEMP TABLE number_cases (input text, expected integer);
INSERT INTO number_cases VALUES
    ('12a', 12), ('a12', 0), (' 7 ', 7), ('003', 3), ('1 2', 1), (NULL, 0), ('', 0), ('   ', 0), ('abc', 0),
    ('-5', 0), ('2147483647', 2147483647);
SELECT is(udf_StrToInt(input), expected, format('udf_StrToInt(%L)', input)) FROM number_cases;

SELECT * FROM finish();
ROLLBACK;
