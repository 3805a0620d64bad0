-- Adoption: as the loss of citizenship (sp_RA_Obcianstvo), every residence of the person is archived,
-- ended on DatSkonc and deleted, abroad, temporary, permanent; the archive rows carry Adopcia TRUE and
-- the person's ObcanSR as stored. Osoby itself is not written; with the last residence the person row
-- goes. A person without residence is left as is.
--
-- Transactional frame: a failure anywhere leaves nothing of the call and goes on to the caller
-- unchanged. The procedure never commits itself.
CREATE PROCEDURE sp_RA_Adopcia(RC1 bpchar, RC2 bpchar, DatSkonc date) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
BEGIN
    BEGIN
        IF EXISTS (SELECT FROM ZP z WHERE z.RC1 = person_rc1 AND z.RC2 = person_rc2) THEN
            CALL sp_ZP_VyradZP(RC1::bpchar, RC2::bpchar, DatSkonc::date, FALSE::boolean, TRUE::boolean);
            DELETE FROM ZP z WHERE z.RC1 = person_rc1 AND z.RC2 = person_rc2;
        END IF;
        IF EXISTS (SELECT FROM PP p WHERE p.RC1 = person_rc1 AND p.RC2 = person_rc2) THEN
            CALL sp_PP_VyradPP(RC1::bpchar, RC2::bpchar, DatSkonc::date, TRUE::boolean, FALSE::boolean, TRUE::boolean);
            DELETE FROM PP p WHERE p.RC1 = person_rc1 AND p.RC2 = person_rc2;
        END IF;
        IF EXISTS (SELECT FROM TP t WHERE t.RC1 = person_rc1 AND t.RC2 = person_rc2) THEN
            CALL sp_TP_VyradTP(
                RC1::bpchar, RC2::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar,
                NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::boolean, NULL::integer,
                NULL::integer, NULL::boolean, NULL::integer, DatSkonc::date, FALSE::boolean, TRUE::boolean);
            DELETE FROM TP t WHERE t.RC1 = person_rc1 AND t.RC2 = person_rc2;
        END IF;
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;
