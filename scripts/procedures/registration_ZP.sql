-- Registration of a residence abroad (sp_RA_ZP) and its upsert (sp_RA_UPSERT_ZP).

-- Writes the residence abroad (ZP): PobytOd, PobytDo, Obec, Stat, ZP_Pozn into Pozn and PoznI; the
-- address fields abroad, DatSkonc and DatZmeny are not written. The ZP triggers refuse a person
-- without a permanent residence (R2522) and refresh the residence flags.
-- The row is the person's (RC1, RC2); a found row gets every given value, empty ones included, through
-- the table's triggers, otherwise one row is inserted. No handler: a refusal reaches the caller.
CREATE PROCEDURE sp_RA_UPSERT_ZP(
    RC1 bpchar, RC2 bpchar, PobytOd date, PobytDo date, Obec bpchar, Stat bpchar, ZP_Pozn bpchar, PoznI text
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
BEGIN
    UPDATE ZP z
       SET PobytOd = PobytOd, PobytDo = PobytDo, Obec = Obec, Stat = Stat, Pozn = ZP_Pozn, PoznI = PoznI
     WHERE z.RC1 = person_rc1 AND z.RC2 = person_rc2;
    IF NOT FOUND THEN
        INSERT INTO ZP (
            RC1, RC2, PobytOd, PobytDo, Obec, Stat, Pozn, PoznI)
        VALUES (
            person_rc1, person_rc2, PobytOd, PobytDo, Obec, Stat, ZP_Pozn, PoznI);
    END IF;
END
$$;

-- Registers a person's residence abroad, or changes it, in one call. The person row is written only
-- with UpdOsoby; otherwise it is left exactly as it is, and the person must already have a permanent
-- residence under RC1/RC2.
CREATE PROCEDURE sp_RA_ZP(
    RC1 bpchar, RC2 bpchar, UpdOsoby boolean, Priezv bpchar, Meno bpchar, Rodeny bpchar, TitulPred bpchar,
    TitulZa bpchar, DatNar date, ZahrNar boolean, StatNar bpchar, OkresNar bpchar, MiestoNar bpchar,
    Narodnost bpchar, Pohlavie bpchar, RodStav bpchar, ObcanSR boolean, ObcanEU boolean, StatObc bpchar,
    Svojpravny boolean, Trest integer, COP bpchar, VydalOP bpchar, ManzRC1 bpchar, ManzRC2 bpchar,
    ManzPriezv bpchar, ManzMeno bpchar, ManzRodeny bpchar, ManzTitulPred bpchar, ManzTitulZa bpchar,
    DatZmRodStav date, OtecRC1 bpchar, OtecRC2 bpchar, OtecPriezv bpchar, OtecMeno bpchar,
    OtecRodeny bpchar, OtecTitulPred bpchar, OtecTitulZa bpchar, MatkaRC1 bpchar, MatkaRC2 bpchar,
    MatkaPriezv bpchar, MatkaMeno bpchar, MatkaRodena bpchar, MatkaTitulPred bpchar, MatkaTitulZa bpchar,
    KodZastupca integer, Zastupca bpchar, PobytOd date, PobytDo date, Obec bpchar, Stat bpchar,
    ZP_Pozn bpchar, PoznI text, RC1_Orig bpchar, RC2_Orig bpchar
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
BEGIN
    -- Transactional frame: the block is a subtransaction, so a failure anywhere (a trigger's refusal, a
    -- called procedure's, any server error) leaves nothing of the call, also inside a transaction the
    -- caller keeps open, and goes on to the caller unchanged. The procedure never commits itself.
    BEGIN
        IF UpdOsoby THEN
            CALL sp_RA_UPSERT_Osoby(
                RC1::bpchar, RC2::bpchar, Priezv::bpchar, Meno::bpchar, Rodeny::bpchar, TitulPred::bpchar,
                TitulZa::bpchar, DatNar::date, ZahrNar::boolean, StatNar::bpchar, OkresNar::bpchar,
                MiestoNar::bpchar, Narodnost::bpchar, Pohlavie::bpchar, RodStav::bpchar, ObcanSR::boolean,
                ObcanEU::boolean, StatObc::bpchar, Svojpravny::boolean, Trest::integer, COP::bpchar,
                VydalOP::bpchar, ManzRC1::bpchar, ManzRC2::bpchar, ManzPriezv::bpchar, ManzMeno::bpchar,
                ManzRodeny::bpchar, ManzTitulPred::bpchar, ManzTitulZa::bpchar, DatZmRodStav::date,
                OtecRC1::bpchar, OtecRC2::bpchar, OtecPriezv::bpchar, OtecMeno::bpchar, OtecRodeny::bpchar,
                OtecTitulPred::bpchar, OtecTitulZa::bpchar, MatkaRC1::bpchar, MatkaRC2::bpchar,
                MatkaPriezv::bpchar, MatkaMeno::bpchar, MatkaRodena::bpchar, MatkaTitulPred::bpchar,
                MatkaTitulZa::bpchar, KodZastupca::integer, Zastupca::bpchar, RC1_Orig::bpchar,
                RC2_Orig::bpchar);
        END IF;
        CALL sp_RA_UPSERT_ZP(
            RC1::bpchar, RC2::bpchar, PobytOd::date, PobytDo::date, Obec::bpchar, Stat::bpchar,
            ZP_Pozn::bpchar, PoznI::text);
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;
