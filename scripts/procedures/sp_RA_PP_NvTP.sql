-- Writes a new permanent address elsewhere onto the person's temporary residence (the TP_* fields of
-- the PP row), after the permanent residence here has ended: only when the person has no TP row and
-- has a PP row; otherwise nothing changes. Recording frame: a failure goes on to the caller unchanged.
CREATE PROCEDURE sp_RA_PP_NvTP(
    RC1 bpchar, RC2 bpchar, NvTP_Obec bpchar, NvTP_Cast bpchar, NvTP_Ulica bpchar, NvTP_CisDomu bpchar,
    NvTP_CisOrien bpchar, NvTP_CisByt bpchar, NvTP_Okres bpchar, NvTP_Stat bpchar, NvTP_PSC bpchar,
    NvTP_Zahr boolean
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
BEGIN
    BEGIN
        IF EXISTS (SELECT FROM TP t WHERE t.RC1 = person_rc1 AND t.RC2 = person_rc2) THEN
            RETURN;
        END IF;
        -- No PP row: the update finds nothing.
        UPDATE PP p
           SET TP_Obec = NvTP_Obec, TP_Cast = NvTP_Cast, TP_Ulica = NvTP_Ulica, TP_CisDomu = NvTP_CisDomu,
               TP_CisOrien = NvTP_CisOrien, TP_CisByt = NvTP_CisByt, TP_Okres = NvTP_Okres, TP_Stat = NvTP_Stat,
               TP_Zahr = NvTP_Zahr, TP_PSC = NvTP_PSC
         WHERE p.RC1 = person_rc1 AND p.RC2 = person_rc2;
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;
