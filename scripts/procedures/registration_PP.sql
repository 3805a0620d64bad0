-- Registration of a temporary residence (sp_RA_PP) and its upsert (sp_RA_UPSERT_PP).

-- Writes the temporary residence (PP): the 18 values after the birth number, PP_Pozn into Pozn;
-- DatSkonc and DatZmeny are not written. The PP triggers refresh the residence flags.
-- The row is the person's (RC1, RC2); a found row gets every given value, empty ones included, through
-- the table's triggers, otherwise one row is inserted. No handler: a refusal reaches the caller.
CREATE PROCEDURE sp_RA_UPSERT_PP(
    RC1 bpchar, RC2 bpchar, IdAdresa integer, CisByt bpchar, DatPrihl date, PP_Do date, TP_Zahr boolean,
    TP_Obec bpchar, TP_Cast bpchar, TP_CisDomu bpchar, TP_Ulica bpchar, TP_CisOrien bpchar,
    TP_CisByt bpchar, TP_Okres bpchar, TP_Stat bpchar, TP_PSC bpchar, PP_Pozn bpchar, Suhlas text,
    ZaznamO text, PoznI text
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
BEGIN
    UPDATE PP p
       SET IdAdresa = IdAdresa, CisByt = CisByt, DatPrihl = DatPrihl, PP_Do = PP_Do, TP_Zahr = TP_Zahr,
           TP_Obec = TP_Obec, TP_Cast = TP_Cast, TP_CisDomu = TP_CisDomu, TP_Ulica = TP_Ulica,
           TP_CisOrien = TP_CisOrien, TP_CisByt = TP_CisByt, TP_Okres = TP_Okres, TP_Stat = TP_Stat,
           TP_PSC = TP_PSC, Pozn = PP_Pozn, Suhlas = Suhlas, ZaznamO = ZaznamO, PoznI = PoznI
     WHERE p.RC1 = person_rc1 AND p.RC2 = person_rc2;
    IF NOT FOUND THEN
        INSERT INTO PP (
            RC1, RC2, IdAdresa, CisByt, DatPrihl, PP_Do, TP_Zahr, TP_Obec, TP_Cast, TP_CisDomu, TP_Ulica,
            TP_CisOrien, TP_CisByt, TP_Okres, TP_Stat, TP_PSC, Pozn, Suhlas, ZaznamO, PoznI)
        VALUES (
            person_rc1, person_rc2, IdAdresa, CisByt, DatPrihl, PP_Do, TP_Zahr, TP_Obec, TP_Cast,
            TP_CisDomu, TP_Ulica, TP_CisOrien, TP_CisByt, TP_Okres, TP_Stat, TP_PSC, PP_Pozn, Suhlas,
            ZaznamO, PoznI);
    END IF;
END
$$;

-- Registers a person's temporary residence, or changes the registered one, in one call. PredlzPP: a new
-- period replaces the current one, which is first archived (sp_PP_VyradPP with the new DatPrihl as its
-- date: a period already past ends at its own PP_Do, a current one at the new DatPrihl); the upsert then
-- overwrites the same PP row. The PP triggers refresh the residence flags.
CREATE PROCEDURE sp_RA_PP(
    RC1 bpchar, RC2 bpchar, Priezv bpchar, Meno bpchar, Rodeny bpchar, TitulPred bpchar, TitulZa bpchar,
    DatNar date, ZahrNar boolean, StatNar bpchar, OkresNar bpchar, MiestoNar bpchar, Narodnost bpchar,
    Pohlavie bpchar, RodStav bpchar, ObcanSR boolean, ObcanEU boolean, StatObc bpchar, Svojpravny boolean,
    Trest integer, COP bpchar, VydalOP bpchar, ManzRC1 bpchar, ManzRC2 bpchar, ManzPriezv bpchar,
    ManzMeno bpchar, ManzRodeny bpchar, ManzTitulPred bpchar, ManzTitulZa bpchar, DatZmRodStav date,
    OtecRC1 bpchar, OtecRC2 bpchar, OtecPriezv bpchar, OtecMeno bpchar, OtecRodeny bpchar,
    OtecTitulPred bpchar, OtecTitulZa bpchar, MatkaRC1 bpchar, MatkaRC2 bpchar, MatkaPriezv bpchar,
    MatkaMeno bpchar, MatkaRodena bpchar, MatkaTitulPred bpchar, MatkaTitulZa bpchar, KodZastupca integer,
    Zastupca bpchar, IdAdresa integer, CisByt bpchar, DatPrihl date, PP_Do date, TP_Zahr boolean,
    TP_Obec bpchar, TP_Cast bpchar, TP_CisDomu bpchar, TP_Ulica bpchar, TP_CisOrien bpchar,
    TP_CisByt bpchar, TP_Okres bpchar, TP_Stat bpchar, TP_PSC bpchar, PP_Pozn bpchar, PredlzPP boolean,
    Suhlas text, ZaznamO text, PoznI text, RC1_Orig bpchar, RC2_Orig bpchar
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
BEGIN
    -- Transactional frame: the block is a subtransaction, so a failure anywhere (a trigger's refusal, a
    -- called procedure's, any server error) leaves nothing of the call, also inside a transaction the
    -- caller keeps open, and goes on to the caller unchanged. The procedure never commits itself.
    BEGIN
        IF PredlzPP THEN
            CALL sp_PP_VyradPP(RC1_Orig::bpchar, RC2_Orig::bpchar, DatPrihl::date, FALSE::boolean, FALSE::boolean,
                               FALSE::boolean);
        END IF;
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
            MatkaTitulZa::bpchar, KodZastupca::integer, Zastupca::bpchar, RC1_Orig::bpchar, RC2_Orig::bpchar);
        CALL sp_RA_UPSERT_PP(
            RC1::bpchar, RC2::bpchar, IdAdresa::integer, CisByt::bpchar, DatPrihl::date, PP_Do::date,
            TP_Zahr::boolean, TP_Obec::bpchar, TP_Cast::bpchar, TP_CisDomu::bpchar, TP_Ulica::bpchar,
            TP_CisOrien::bpchar, TP_CisByt::bpchar, TP_Okres::bpchar, TP_Stat::bpchar, TP_PSC::bpchar,
            PP_Pozn::bpchar, Suhlas::text, ZaznamO::text, PoznI::text);
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;
