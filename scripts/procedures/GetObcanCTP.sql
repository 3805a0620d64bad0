-- A foreigner's permanent residence, with the address columns of GetObcanTP (the office's municipality
-- and district for a residence without address) and the foreigner's electoral data. No row when the
-- person has no cTP row, and with Silent FALSE (a NULL Silent counts as silent) the refusal R2502.
CREATE FUNCTION GetObcanCTP(RC1 bpchar, RC2 bpchar, Silent boolean) RETURNS TABLE (
    TP_Je boolean, TP_IdAdresa smallint, TP_Bez boolean, TP_Obec bpchar, TP_NazCObce bpchar,
    TP_CisDomu integer, TP_NazUlica bpchar, TP_CisOrien integer, TP_CisOrienZn bpchar, TP_CisByt bpchar,
    TP_PCD bpchar, TP_PSC bpchar, TP_Okres bpchar, Volby boolean, VolbyEP boolean, VolObvSt bpchar,
    ZiadostDna date, PrveVolbyEP bpchar
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
BEGIN
    IF NOT EXISTS (SELECT FROM cTP c WHERE c.RC1 = person_rc1 AND c.RC2 = person_rc2) THEN
        IF Silent IS FALSE THEN
            RAISE EXCEPTION USING ERRCODE = 'R2502',
                MESSAGE = format('Osoba s rodným číslom %s/%s nie je prihlásená na trvalý pobyt v obci', trim(person_rc1), trim(person_rc2));
        END IF;
        RETURN;
    END IF;
    RETURN QUERY
        SELECT TRUE, c.IdAdresa, c.TP_Bez,
               left(CASE WHEN c.TP_Bez IS FALSE THEN a.Obec ELSE AktObec() END, 50)::bpchar,
               CASE WHEN c.TP_Bez IS FALSE THEN left(a.NazCObce, 40)::bpchar END,
               CASE WHEN c.TP_Bez IS FALSE THEN a.CisDomu END,
               CASE WHEN c.TP_Bez IS FALSE THEN left(a.NazUlica, 30)::bpchar END,
               CASE WHEN c.TP_Bez IS FALSE THEN a.CisOrien END,
               CASE WHEN c.TP_Bez IS FALSE THEN left(a.CisOrienZn, 1)::bpchar END,
               CASE WHEN c.TP_Bez IS FALSE THEN c.CisByt END,
               CASE WHEN c.TP_Bez IS FALSE THEN left(a.PCD, 10)::bpchar END,
               CASE WHEN c.TP_Bez IS FALSE THEN left(a.PSC, 6)::bpchar END,
               left(CASE WHEN c.TP_Bez IS FALSE THEN a.Okres ELSE AktOkres() END, 24)::bpchar,
               c.Volby, c.VolbyEP, c.VolObvSt, c.ZiadostDna, c.PrveVolbyEP
          FROM cTP c LEFT JOIN v_Adresy a ON a.IdAdresa = c.IdAdresa
         WHERE c.RC1 = person_rc1 AND c.RC2 = person_rc2;
END
$$;
