-- Loss of state citizenship: every residence of the person is archived with ObcanSR FALSE and ended on
-- DatSkonc, then deleted, abroad first (ZP depends on TP), then temporary (ending on DatSkonc even when
-- its period had run out), then permanent (into VyradTP without successor or departure data). Osoby
-- itself is not written: with the last residence the person row goes (sp_RA_Pobyty, from the delete
-- triggers), unless a foreigner's residence remains. A person without residence is left as is.
--
-- Transactional frame: a failure anywhere leaves nothing of the call and goes on to the caller
-- unchanged. The procedure never commits itself.
CREATE PROCEDURE sp_RA_Obcianstvo(RC1 bpchar, RC2 bpchar, DatSkonc date) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
BEGIN
    BEGIN
        IF EXISTS (SELECT FROM ZP z WHERE z.RC1 = person_rc1 AND z.RC2 = person_rc2) THEN
            CALL sp_ZP_VyradZP(RC1::bpchar, RC2::bpchar, DatSkonc::date, TRUE::boolean, FALSE::boolean);
            DELETE FROM ZP z WHERE z.RC1 = person_rc1 AND z.RC2 = person_rc2;
        END IF;
        IF EXISTS (SELECT FROM PP p WHERE p.RC1 = person_rc1 AND p.RC2 = person_rc2) THEN
            CALL sp_PP_VyradPP(RC1::bpchar, RC2::bpchar, DatSkonc::date, TRUE::boolean, TRUE::boolean, FALSE::boolean);
            DELETE FROM PP p WHERE p.RC1 = person_rc1 AND p.RC2 = person_rc2;
        END IF;
        IF EXISTS (SELECT FROM TP t WHERE t.RC1 = person_rc1 AND t.RC2 = person_rc2) THEN
            CALL sp_TP_VyradTP(
                RC1::bpchar, RC2::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar,
                NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::boolean, NULL::integer,
                NULL::integer, NULL::boolean, NULL::integer, DatSkonc::date, TRUE::boolean, FALSE::boolean);
            DELETE FROM TP t WHERE t.RC1 = person_rc1 AND t.RC2 = person_rc2;
        END IF;
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;
