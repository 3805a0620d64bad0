-- Deregisters a person from permanent residence: the residence abroad, which depends on the permanent
-- one, is archived and deleted first (ending on DatSkonc); then the permanent residence is archived
-- with the new permanent address (NvTP_*) as its successor and the departure data (with
-- SetPorCis_Odst the next migration-report number of the year of DatSkonc), and deleted; a temporary
-- residence the person keeps here then carries the new permanent address (sp_RA_PP_NvTP). The
-- temporary residence is not ended. The deletions' triggers refresh the flags and remove a person left
-- without residence. A person without a permanent residence is left as is.
--
-- Transactional frame: a failure anywhere leaves nothing of the call and goes on to the caller
-- unchanged. The procedure never commits itself.
CREATE PROCEDURE sp_RA_OdhlasenieTP(
    RC1 bpchar, RC2 bpchar, NvTP_Obec bpchar, NvTP_Cast bpchar, NvTP_Ulica bpchar, NvTP_CisDomu bpchar,
    NvTP_CisOrien bpchar, NvTP_CisByt bpchar, NvTP_Okres bpchar, NvTP_Stat bpchar, NvTP_PSC bpchar,
    NvTP_Zahr boolean, Vzdel_Odst integer, Dovod_Odst integer, SetPorCis_Odst boolean, PorCis_Odst integer,
    DatSkonc date
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
BEGIN
    BEGIN
        IF EXISTS (SELECT FROM ZP z WHERE z.RC1 = person_rc1 AND z.RC2 = person_rc2) THEN
            CALL sp_ZP_VyradZP(RC1::bpchar, RC2::bpchar, DatSkonc::date, FALSE::boolean, FALSE::boolean);
            DELETE FROM ZP z WHERE z.RC1 = person_rc1 AND z.RC2 = person_rc2;
        END IF;
        IF EXISTS (SELECT FROM TP t WHERE t.RC1 = person_rc1 AND t.RC2 = person_rc2) THEN
            CALL sp_TP_VyradTP(
                RC1::bpchar, RC2::bpchar, NvTP_Obec::bpchar, NvTP_Cast::bpchar, NvTP_Ulica::bpchar,
                NvTP_CisDomu::bpchar, NvTP_CisOrien::bpchar, NvTP_CisByt::bpchar, NvTP_Okres::bpchar,
                NvTP_Stat::bpchar, NvTP_PSC::bpchar, NvTP_Zahr::boolean, Vzdel_Odst::integer,
                Dovod_Odst::integer, SetPorCis_Odst::boolean, PorCis_Odst::integer, DatSkonc::date,
                FALSE::boolean, FALSE::boolean);
            DELETE FROM TP t WHERE t.RC1 = person_rc1 AND t.RC2 = person_rc2;
            CALL sp_RA_PP_NvTP(
                RC1::bpchar, RC2::bpchar, NvTP_Obec::bpchar, NvTP_Cast::bpchar, NvTP_Ulica::bpchar,
                NvTP_CisDomu::bpchar, NvTP_CisOrien::bpchar, NvTP_CisByt::bpchar, NvTP_Okres::bpchar,
                NvTP_Stat::bpchar, NvTP_PSC::bpchar, NvTP_Zahr::boolean);
        END IF;
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;
