-- Records a birth: the child in Osoby, as a citizen (ObcanSR TRUE, ObcanEU FALSE), Trest 0 and
-- Svojpravny TRUE whatever the application intends, and its first permanent residence in TP. PrveTP
-- empty counts as FALSE; a first residence (PrveTP TRUE) is one from birth, index 0. The fields the
-- birth does not give stay empty; the triggers set what they derive. Then the child's residence flags.
--
-- Refusals, before anything is written:
--   R2511  the birth number is already a person (Osoby);
--   R2512  it already has a permanent residence (TP);
--   R2513  no address has the identifier IdAdresa (whatever TP_Bez says).
-- The inserts pass through the person and residence triggers, whose refusals (a birth number in the
-- death records, for one) end the call the same way.
--
-- The writes go through the person and permanent-residence upserts (the child is new, so both insert).
-- fc_RA_Narodenie records a birth as well, but answers with a code instead of the refusal and its text,
-- checks the address against the residents instead of the addresses and keeps no memos, so it is not
-- called here.
--
-- Transactional frame: a failure anywhere leaves nothing of the call and goes on to the caller
-- unchanged. The procedure never commits itself.
CREATE PROCEDURE sp_RA_Narodenie(
    RC1 bpchar, RC2 bpchar, Priezv bpchar, Meno bpchar, Rodeny bpchar, DatNar date, ZahrNar boolean,
    StatNar bpchar, OkresNar bpchar, MiestoNar bpchar, Narodnost bpchar, Pohlavie bpchar, RodStav bpchar,
    StatObc bpchar, OtecRC1 bpchar, OtecRC2 bpchar, OtecPriezv bpchar, OtecMeno bpchar, OtecRodeny bpchar,
    OtecTitulPred bpchar, OtecTitulZa bpchar, MatkaRC1 bpchar, MatkaRC2 bpchar, MatkaPriezv bpchar,
    MatkaMeno bpchar, MatkaRodena bpchar, MatkaTitulPred bpchar, MatkaTitulZa bpchar, KodZastupca integer,
    IdAdresa integer, TP_Bez boolean, DatPrihl date, CisByt bpchar, PrveTP boolean, Suhlas text,
    ZaznamO text, PoznI text
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    child_rc1 char(6) := RC1;
    child_rc2 char(4) := RC2;
    first_residence boolean := coalesce(PrveTP, FALSE);
BEGIN
    BEGIN
        IF EXISTS (SELECT FROM Osoby o WHERE o.RC1 = child_rc1 AND o.RC2 = child_rc2) THEN
            RAISE EXCEPTION USING ERRCODE = 'R2511',
                MESSAGE = format('Rodné číslo %s/%s už existuje v tabuľke Osoby', trim(child_rc1), trim(child_rc2));
        ELSIF EXISTS (SELECT FROM TP t WHERE t.RC1 = child_rc1 AND t.RC2 = child_rc2) THEN
            RAISE EXCEPTION USING ERRCODE = 'R2512',
                MESSAGE = format('Rodné číslo %s/%s už existuje v tabuľke TP', trim(child_rc1), trim(child_rc2));
        ELSIF NOT EXISTS (SELECT FROM Adresy a WHERE a.IdAdresa = IdAdresa) THEN
            RAISE EXCEPTION USING ERRCODE = 'R2513',
                MESSAGE = 'Neplatný interný identifikačný kód adresy: ' || coalesce(IdAdresa::text, '');
        END IF;
        CALL sp_RA_UPSERT_Osoby(
            RC1::bpchar, RC2::bpchar, Priezv::bpchar, Meno::bpchar, Rodeny::bpchar, NULL::bpchar, NULL::bpchar,
            DatNar::date, ZahrNar::boolean, StatNar::bpchar, OkresNar::bpchar, MiestoNar::bpchar,
            Narodnost::bpchar, Pohlavie::bpchar, RodStav::bpchar, TRUE::boolean, FALSE::boolean,
            StatObc::bpchar, TRUE::boolean, 0::integer, NULL::bpchar, NULL::bpchar, NULL::bpchar,
            NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::date,
            OtecRC1::bpchar, OtecRC2::bpchar, OtecPriezv::bpchar, OtecMeno::bpchar, OtecRodeny::bpchar,
            OtecTitulPred::bpchar, OtecTitulZa::bpchar, MatkaRC1::bpchar, MatkaRC2::bpchar,
            MatkaPriezv::bpchar, MatkaMeno::bpchar, MatkaRodena::bpchar, MatkaTitulPred::bpchar,
            MatkaTitulZa::bpchar, KodZastupca::integer, NULL::bpchar, RC1::bpchar, RC2::bpchar);
        CALL sp_RA_UPSERT_TP(
            RC1::bpchar, RC2::bpchar, TP_Bez::boolean, IdAdresa::integer, CisByt::bpchar, DatPrihl::date,
            first_residence::boolean, (CASE WHEN first_residence THEN 0 END)::integer, NULL::boolean,
            NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar,
            NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::integer, NULL::integer, NULL::integer,
            Suhlas::text, ZaznamO::text, PoznI::text, NULL::boolean);
        CALL sp_RA_Pobyty(RC1::bpchar, RC2::bpchar);
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;
