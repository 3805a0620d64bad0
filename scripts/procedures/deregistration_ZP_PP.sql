-- Deregistration from residence abroad and from temporary residence: the residence is archived and
-- its row deleted; the deletion's trigger refreshes the flags and removes a person left without
-- residence. A person without that residence is left as is.
--
-- Transactional frame: a failure anywhere leaves nothing of the call and goes on to the caller
-- unchanged. The procedures never commit themselves.

-- The residence abroad, ending on DatSkonc.
CREATE PROCEDURE sp_RA_OdhlasenieZP(RC1 bpchar, RC2 bpchar, DatSkonc date) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
BEGIN
    IF NOT EXISTS (SELECT FROM ZP z WHERE z.RC1 = person_rc1 AND z.RC2 = person_rc2) THEN
        RETURN;
    END IF;
    BEGIN
        CALL sp_ZP_VyradZP(RC1::bpchar, RC2::bpchar, DatSkonc::date, FALSE::boolean, FALSE::boolean);
        DELETE FROM ZP z WHERE z.RC1 = person_rc1 AND z.RC2 = person_rc2;
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;

-- The temporary residence, ending on Datum; a period that has already run out ends on its own last day
-- (PP_Do) unless AjNepl asks for Datum.
CREATE PROCEDURE sp_RA_OdhlaseniePP(RC1 bpchar, RC2 bpchar, Datum date, AjNepl boolean) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
BEGIN
    IF NOT EXISTS (SELECT FROM PP p WHERE p.RC1 = person_rc1 AND p.RC2 = person_rc2) THEN
        RETURN;
    END IF;
    BEGIN
        CALL sp_PP_VyradPP(RC1::bpchar, RC2::bpchar, Datum::date, AjNepl::boolean, FALSE::boolean, FALSE::boolean);
        DELETE FROM PP p WHERE p.RC1 = person_rc1 AND p.RC2 = person_rc2;
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;
