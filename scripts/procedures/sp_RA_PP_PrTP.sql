-- Copies the person's permanent address onto the temporary residence (the TP_* fields of the PP row),
-- when the person has both: state "Slovenská republika" and abroad FALSE in every case; for a residence
-- without address (TP_Bez) the office's municipality and district and nothing else; otherwise the
-- address of the TP row from v_Adresy (an identifier that no address has gives empty values) with the
-- TP row's flat. A person without either row is left alone. The address is read through the link: a
-- person with a temporary residence needs the code-list dictionary here.
-- Recording frame: a failure goes on to the caller unchanged (inside an entry point, whose frame then
-- undoes the whole call).
CREATE PROCEDURE sp_RA_PP_PrTP(RC1 bpchar, RC2 bpchar) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
    r record;
BEGIN
    BEGIN
        IF NOT EXISTS (SELECT FROM PP p WHERE p.RC1 = person_rc1 AND p.RC2 = person_rc2) THEN
            RETURN;
        END IF;
        SELECT t.TP_Bez, t.CisByt, a.Obec, a.NazCObce, a.NazUlica, a.CisDomu, a.CisOrien, a.CisOrienZn, a.PSC,
               a.Okres
          INTO r
          FROM TP t LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa
         WHERE t.RC1 = person_rc1 AND t.RC2 = person_rc2;
        IF NOT FOUND THEN
            RETURN;
        END IF;
        IF r.TP_Bez THEN
            UPDATE PP p
               SET TP_Obec = left(OcU_Obec(), 50), TP_Cast = NULL, TP_Ulica = NULL, TP_CisDomu = NULL,
                   TP_CisOrien = NULL, TP_CisByt = NULL, TP_Okres = left(OcU_Okres(), 30), TP_Stat = 'Slovenská republika',
                   TP_Zahr = FALSE, TP_PSC = NULL
             WHERE p.RC1 = person_rc1 AND p.RC2 = person_rc2;
        ELSE
            UPDATE PP p
               SET TP_Obec = left(r.Obec, 50), TP_Cast = left(r.NazCObce, 40), TP_Ulica = left(r.NazUlica, 30),
                   TP_CisDomu = left(r.CisDomu::text, 5),
                   TP_CisOrien = left(r.CisOrien::text || coalesce(trim(r.CisOrienZn), ''), 5),
                   TP_CisByt = r.CisByt, TP_Okres = left(r.Okres, 30), TP_Stat = 'Slovenská republika', TP_Zahr = FALSE,
                   TP_PSC = left(r.PSC, 6)
             WHERE p.RC1 = person_rc1 AND p.RC2 = person_rc2;
        END IF;
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;
