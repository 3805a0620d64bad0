-- sp_RA_IdTPBez: residences without address follow the office's address.
BEGIN;
SELECT plan(11);

INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa) VALUES ('500011', 2, 0);
INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0001', 'Stred');
INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0001', 1), ('500011', '0001', 2), ('500011', '0001', 3);
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR) VALUES
    ('500001', '0001', 'Bez', 'Adresy', TRUE), ('500002', '0002', 'Bez', 'Adresy', TRUE),
    ('500003', '0003', 'S', 'Adresou', TRUE), ('600001', '0001', 'Cudzinec', 'Bez', FALSE);
INSERT INTO TP (RC1, RC2, IdAdresa, TP_Bez, DatZmeny) VALUES
    ('500001', '0001', 1, TRUE, '2001-01-01'), ('500002', '0002', 2, TRUE, '2001-01-01'),
    ('500003', '0003', 1, FALSE, '2001-01-01');
INSERT INTO cTP (RC1, RC2, IdAdresa, TP_Bez) VALUES ('600001', '0001', 1, TRUE);

-- The addresses of TP and cTP after the call (the rows changed today marked *), then undone; or the
-- SQLSTATE of the call's failure.
CREATE FUNCTION pg_temp.after(id_old int, id_new int) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    state text;
BEGIN
    CALL sp_RA_IdTPBez(id_old, id_new);
    SELECT string_agg(t.RC1 || ':' || t.IdAdresa || CASE WHEN t.DatZmeny = current_date THEN '*' ELSE '' END,
                      ' ' ORDER BY t.RC1)
           || ' cTP ' || (SELECT string_agg(c.RC1 || ':' || c.IdAdresa, ' ') FROM cTP c)
      INTO state FROM TP t;
    RAISE EXCEPTION USING ERRCODE = 'ZZ000', MESSAGE = state;
EXCEPTION
    WHEN SQLSTATE 'ZZ000' THEN RETURN SQLERRM;
    WHEN OTHERS THEN RETURN SQLSTATE;
END $$;

CREATE TEMP TABLE cases (id_old int, id_new int, expected text);
INSERT INTO cases VALUES
    (2, 2, '500001:1 500002:2 500003:1 cTP 600001:1'),
    (NULL, NULL, '500001:1 500002:2 500003:1 cTP 600001:1'),
    (NULL, 0, '500001:1 500002:2 500003:1 cTP 600001:1'),
    (0, NULL, '500001:1 500002:2 500003:1 cTP 600001:1'),
    (40000, 40000, '500001:1 500002:2 500003:1 cTP 600001:1'),
    (1, 3, '500001:3* 500002:3* 500003:1 cTP 600001:1'),
    (NULL, 2, '500001:2* 500002:2* 500003:1 cTP 600001:1'),
    (3, 0, '23503'),
    (1, 40000, '22003');
SELECT is(pg_temp.after(id_old, id_new), expected,
          format('sp_RA_IdTPBez(%s, %s)', coalesce(id_old::text, 'NULL'), coalesce(id_new::text, 'NULL')))
  FROM cases;

SELECT throws_ok('CALL sp_RA_IdTPBez(1, 40000)', '22003',
                 'sp_RA_IdTPBez: the address identifier 40000 does not fit TP.IdAdresa (at most 32767)',
                 'an identifier beyond a Short is refused by name');
UPDATE TP SET TP_Bez = FALSE WHERE TP_Bez;
SELECT lives_ok('CALL sp_RA_IdTPBez(1, 40000)', 'with no residence without address there is nothing to refuse');

SELECT * FROM finish();
ROLLBACK;
