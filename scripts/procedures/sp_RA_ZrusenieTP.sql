-- Cancels a person's permanent residence: the residence is archived into VyradTP with the municipality
-- itself as its successor (the office's municipality and district, "Slovenská republika") and DatSkonc
-- as its end, and the TP row becomes a residence without address at the office's address, registered
-- from DatSkonc, with the cancelled address as its previous residence. The note and NevoliEP carry
-- over; the arrival data and the memos are emptied. A person without a permanent residence is left as
-- is. The person keeps a permanent residence, so the flags stay; the residence abroad, the temporary
-- residence and its copy of the permanent address stay as they are.
--
-- Transactional frame: a failure anywhere (a lookup's refusal, a trigger's, for instance R2543 for a
-- person registered as a foreigner, the link's when the code lists cannot be reached) leaves nothing of
-- the call and goes on to the caller unchanged. The procedure never commits itself.
CREATE PROCEDURE sp_RA_ZrusenieTP(RC1 bpchar, RC2 bpchar, DatSkonc date) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
    t record; -- the cancelled residence, as GetObcanTP gives it
BEGIN
    IF NOT EXISTS (SELECT FROM TP x WHERE x.RC1 = person_rc1 AND x.RC2 = person_rc2) THEN
        RETURN;
    END IF;
    BEGIN
        CALL sp_TP_VyradTP(
            RC1::bpchar, RC2::bpchar, OcU_Obec()::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar,
            NULL::bpchar, OcU_Okres()::bpchar, 'Slovenská republika'::bpchar, NULL::bpchar, FALSE::boolean,
            NULL::integer, NULL::integer, NULL::boolean, NULL::integer, DatSkonc::date, FALSE::boolean,
            FALSE::boolean);
        -- The TP row is still the cancelled one.
        SELECT * INTO t FROM GetObcanTP(RC1::bpchar, RC2::bpchar, FALSE::boolean);
        -- The previous residence in the text form of an address, cut to the fields' five characters.
        CALL sp_RA_UPSERT_TP(
            RC1::bpchar, RC2::bpchar, TRUE::boolean, OcU_IdAdresa()::integer, NULL::bpchar, DatSkonc::date,
            FALSE::boolean, NULL::integer, t.TP_Zahr::boolean, t.TP_Obec::bpchar, t.TP_NazCObce::bpchar,
            left(t.TP_CisDomu::text, 5)::bpchar, t.TP_NazUlica::bpchar,
            left(t.TP_CisOrien::text || coalesce(trim(t.TP_CisOrienZn), ''), 5)::bpchar, t.TP_CisByt::bpchar,
            t.TP_Okres::bpchar, t.TP_Stat::bpchar, t.TP_PSC::bpchar, t.TP_Pozn::bpchar, NULL::integer,
            NULL::integer, NULL::integer, NULL::text, NULL::text, NULL::text, t.NevoliEP::boolean);
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;
