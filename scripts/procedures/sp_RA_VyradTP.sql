-- Archives the person's permanent residence into VyradTP with the given successor address and end
-- date, exactly as the archiver sp_TP_VyradTP does without departure data, loss of citizenship or
-- adoption; a second call for the same residence overwrites its row. The TP row stays in place.
-- A missing person is refused with R2501, a missing permanent residence with R2502.
--
-- Transactional frame: a failure anywhere leaves nothing of the call and goes on to the caller
-- unchanged. The procedure never commits itself.
CREATE PROCEDURE sp_RA_VyradTP(
    RC1 bpchar, RC2 bpchar, NvTP_Obec bpchar, NvTP_Cast bpchar, NvTP_Ulica bpchar, NvTP_CisDomu bpchar,
    NvTP_CisOrien bpchar, NvTP_CisByt bpchar, NvTP_Okres bpchar, NvTP_Stat bpchar, NvTP_PSC bpchar,
    NvTP_Zahr boolean, DatSkonc date
) LANGUAGE plpgsql AS $$
BEGIN
    BEGIN
        CALL sp_TP_VyradTP(
            RC1::bpchar, RC2::bpchar, NvTP_Obec::bpchar, NvTP_Cast::bpchar, NvTP_Ulica::bpchar,
            NvTP_CisDomu::bpchar, NvTP_CisOrien::bpchar, NvTP_CisByt::bpchar, NvTP_Okres::bpchar,
            NvTP_Stat::bpchar, NvTP_PSC::bpchar, NvTP_Zahr::boolean, NULL::integer, NULL::integer,
            FALSE::boolean, NULL::integer, DatSkonc::date, FALSE::boolean, FALSE::boolean);
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;
