-- Registration of a permanent residence (sp_RA_TP) and the two upserts that every entry point of the
-- residence registration uses for the person (sp_RA_UPSERT_Osoby) or that this one uses for the
-- permanent residence (sp_RA_UPSERT_TP).

-- Registers a person's permanent residence in the municipality, or changes the registered one, in one
-- call: the person row, the TP row, the migration-report number, the residence flags and the copy of
-- the permanent address on the person's temporary residence.
--   StahVObci: a move to another address within the municipality; the residence stored now (under
--     RC1_Orig/RC2_Orig) is first archived with the new address as its successor.
--   PrveTP with PrveTPIdx 1: a registered foreigner becomes a citizen; the cTP row goes first, since the
--     TP triggers refuse a person still registered as a foreigner (R2543).
--   SetPorCis: the report gets the next number of the year of DatPrihl, else PorCis as given (NULL too).
-- A corrected birth number (RC1/RC2 other than RC1_Orig/RC2_Orig) flows from the person upsert
-- through the person trigger and the cascading rules into the residence rows, so the TP upsert
-- finds the row under the new number and updates it.
CREATE PROCEDURE sp_RA_TP(
    RC1 bpchar, RC2 bpchar, Priezv bpchar, Meno bpchar, Rodeny bpchar, TitulPred bpchar, TitulZa bpchar,
    DatNar date, ZahrNar boolean, StatNar bpchar, OkresNar bpchar, MiestoNar bpchar, Narodnost bpchar,
    Pohlavie bpchar, RodStav bpchar, ObcanSR boolean, ObcanEU boolean, StatObc bpchar, Svojpravny boolean,
    Trest integer, COP bpchar, VydalOP bpchar, ManzRC1 bpchar, ManzRC2 bpchar, ManzPriezv bpchar,
    ManzMeno bpchar, ManzRodeny bpchar, ManzTitulPred bpchar, ManzTitulZa bpchar, DatZmRodStav date,
    OtecRC1 bpchar, OtecRC2 bpchar, OtecPriezv bpchar, OtecMeno bpchar, OtecRodeny bpchar,
    OtecTitulPred bpchar, OtecTitulZa bpchar, MatkaRC1 bpchar, MatkaRC2 bpchar, MatkaPriezv bpchar,
    MatkaMeno bpchar, MatkaRodena bpchar, MatkaTitulPred bpchar, MatkaTitulZa bpchar, KodZastupca integer,
    Zastupca bpchar, TP_Bez boolean, IdAdresa integer, CisByt bpchar, DatPrihl date, PrveTP boolean,
    PrveTPIdx integer, PrTP_Zahr boolean, PrTP_Obec bpchar, PrTP_Cast bpchar, PrTP_CisDomu bpchar,
    PrTP_Ulica bpchar, PrTP_CisOrien bpchar, PrTP_CisByt bpchar, PrTP_Okres bpchar, PrTP_Stat bpchar,
    PrTP_PSC bpchar, TP_Pozn bpchar, Vzdel integer, Dovod integer, SetPorCis boolean, PorCis integer,
    StahVObci boolean, Suhlas text, ZaznamO text, PoznI text, NevoliEP boolean, RC1_Orig bpchar,
    RC2_Orig bpchar
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
    report_number integer := PorCis;
BEGIN
    -- Transactional frame: the block is a subtransaction, so a failure anywhere (a trigger's refusal, a
    -- called procedure's, any server error) leaves nothing of the call, also inside a transaction the
    -- caller keeps open, and goes on to the caller unchanged. The procedure never commits itself.
    BEGIN
        IF StahVObci THEN
            CALL sp_RA_TP_StahVObci(RC1_Orig::bpchar, RC2_Orig::bpchar, TP_Bez::boolean, IdAdresa::integer,
                                    CisByt::bpchar, DatPrihl::date);
        ELSIF PrveTP AND PrveTPIdx = 1 THEN
            -- The delete's trigger refreshes the flags; when this was the person's only residence the
            -- person row goes with it and the upsert below inserts it again.
            DELETE FROM cTP c WHERE c.RC1 = person_rc1 AND c.RC2 = person_rc2;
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
        IF SetPorCis THEN
            -- Takes the year's lock, held until the transaction ends: a registration at the same
            -- moment waits and then sees this number.
            report_number := Get_New_Stahov_PorCis(DatPrihl::date);
        END IF;
        CALL sp_RA_UPSERT_TP(
            RC1::bpchar, RC2::bpchar, TP_Bez::boolean, IdAdresa::integer, CisByt::bpchar, DatPrihl::date,
            PrveTP::boolean, PrveTPIdx::integer, PrTP_Zahr::boolean, PrTP_Obec::bpchar, PrTP_Cast::bpchar,
            PrTP_CisDomu::bpchar, PrTP_Ulica::bpchar, PrTP_CisOrien::bpchar, PrTP_CisByt::bpchar,
            PrTP_Okres::bpchar, PrTP_Stat::bpchar, PrTP_PSC::bpchar, TP_Pozn::bpchar, Vzdel::integer,
            Dovod::integer, report_number::integer, Suhlas::text, ZaznamO::text, PoznI::text,
            NevoliEP::boolean);
        -- TP has no trigger that refreshes the flags after an insert or update.
        CALL sp_RA_Pobyty(RC1::bpchar, RC2::bpchar);
        CALL sp_RA_PP_PrTP(RC1::bpchar, RC2::bpchar);
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;

-- Writes the person: the row stored under RC1_Orig/RC2_Orig gets all 46 values, the birth number
-- included, so a corrected number replaces the stored one (the person trigger checks it and carries it
-- into the persons who name this one; the referential rules carry it into the residence rows);
-- without such a row one is inserted under RC1/RC2. Every value is written, empty ones included;
-- DatZmeny, DatUmr, MiestoUmr and the residence flags are never written here. No handler.
CREATE PROCEDURE sp_RA_UPSERT_Osoby(
    RC1 bpchar, RC2 bpchar, Priezv bpchar, Meno bpchar, Rodeny bpchar, TitulPred bpchar, TitulZa bpchar,
    DatNar date, ZahrNar boolean, StatNar bpchar, OkresNar bpchar, MiestoNar bpchar, Narodnost bpchar,
    Pohlavie bpchar, RodStav bpchar, ObcanSR boolean, ObcanEU boolean, StatObc bpchar, Svojpravny boolean,
    Trest integer, COP bpchar, VydalOP bpchar, ManzRC1 bpchar, ManzRC2 bpchar, ManzPriezv bpchar,
    ManzMeno bpchar, ManzRodeny bpchar, ManzTitulPred bpchar, ManzTitulZa bpchar, DatZmRodStav date,
    OtecRC1 bpchar, OtecRC2 bpchar, OtecPriezv bpchar, OtecMeno bpchar, OtecRodeny bpchar,
    OtecTitulPred bpchar, OtecTitulZa bpchar, MatkaRC1 bpchar, MatkaRC2 bpchar, MatkaPriezv bpchar,
    MatkaMeno bpchar, MatkaRodena bpchar, MatkaTitulPred bpchar, MatkaTitulZa bpchar, KodZastupca integer,
    Zastupca bpchar, RC1_Orig bpchar, RC2_Orig bpchar
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    stored_rc1 char(6) := RC1_Orig;
    stored_rc2 char(4) := RC2_Orig;
BEGIN
    UPDATE Osoby o
       SET RC1 = RC1, RC2 = RC2, Priezv = Priezv, Meno = Meno, Rodeny = Rodeny, TitulPred = TitulPred,
           TitulZa = TitulZa, DatNar = DatNar, ZahrNar = ZahrNar, StatNar = StatNar, OkresNar = OkresNar,
           MiestoNar = MiestoNar, Narodnost = Narodnost, Pohlavie = Pohlavie, RodStav = RodStav,
           ObcanSR = ObcanSR, ObcanEU = ObcanEU, StatObc = StatObc, Svojpravny = Svojpravny, Trest = Trest,
           COP = COP, VydalOP = VydalOP, ManzRC1 = ManzRC1, ManzRC2 = ManzRC2, ManzPriezv = ManzPriezv,
           ManzMeno = ManzMeno, ManzRodeny = ManzRodeny, ManzTitulPred = ManzTitulPred,
           ManzTitulZa = ManzTitulZa, DatZmRodStav = DatZmRodStav, OtecRC1 = OtecRC1, OtecRC2 = OtecRC2,
           OtecPriezv = OtecPriezv, OtecMeno = OtecMeno, OtecRodeny = OtecRodeny,
           OtecTitulPred = OtecTitulPred, OtecTitulZa = OtecTitulZa, MatkaRC1 = MatkaRC1,
           MatkaRC2 = MatkaRC2, MatkaPriezv = MatkaPriezv, MatkaMeno = MatkaMeno, MatkaRodena = MatkaRodena,
           MatkaTitulPred = MatkaTitulPred, MatkaTitulZa = MatkaTitulZa, KodZastupca = KodZastupca,
           Zastupca = Zastupca
     WHERE o.RC1 = stored_rc1 AND o.RC2 = stored_rc2;
    IF NOT FOUND THEN
        INSERT INTO Osoby (
            RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, StatNar, OkresNar,
            MiestoNar, Narodnost, Pohlavie, RodStav, ObcanSR, ObcanEU, StatObc, Svojpravny, Trest, COP,
            VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa,
            DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa,
            MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa,
            KodZastupca, Zastupca)
        VALUES (
            RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, StatNar, OkresNar,
            MiestoNar, Narodnost, Pohlavie, RodStav, ObcanSR, ObcanEU, StatObc, Svojpravny, Trest, COP,
            VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa,
            DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa,
            MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa,
            KodZastupca, Zastupca);
    END IF;
END
$$;

-- Writes the permanent residence (TP): the 24 values after the birth number, TP_Pozn into Pozn;
-- DatSkonc and DatZmeny are not written (the update trigger dates the change).
-- The row is the person's (RC1, RC2); a found row gets every given value, empty ones included, through
-- the table's triggers, otherwise one row is inserted. No handler: a refusal reaches the caller.
CREATE PROCEDURE sp_RA_UPSERT_TP(
    RC1 bpchar, RC2 bpchar, TP_Bez boolean, IdAdresa integer, CisByt bpchar, DatPrihl date, PrveTP boolean,
    PrveTPIdx integer, PrTP_Zahr boolean, PrTP_Obec bpchar, PrTP_Cast bpchar, PrTP_CisDomu bpchar,
    PrTP_Ulica bpchar, PrTP_CisOrien bpchar, PrTP_CisByt bpchar, PrTP_Okres bpchar, PrTP_Stat bpchar,
    PrTP_PSC bpchar, TP_Pozn bpchar, Vzdel integer, Dovod integer, PorCis integer, Suhlas text,
    ZaznamO text, PoznI text, NevoliEP boolean
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
BEGIN
    UPDATE TP t
       SET TP_Bez = TP_Bez, IdAdresa = IdAdresa, CisByt = CisByt, DatPrihl = DatPrihl, PrveTP = PrveTP,
           PrveTPIdx = PrveTPIdx, PrTP_Zahr = PrTP_Zahr, PrTP_Obec = PrTP_Obec, PrTP_Cast = PrTP_Cast,
           PrTP_CisDomu = PrTP_CisDomu, PrTP_Ulica = PrTP_Ulica, PrTP_CisOrien = PrTP_CisOrien,
           PrTP_CisByt = PrTP_CisByt, PrTP_Okres = PrTP_Okres, PrTP_Stat = PrTP_Stat, PrTP_PSC = PrTP_PSC,
           Pozn = TP_Pozn, Vzdel = Vzdel, Dovod = Dovod, PorCis = PorCis, Suhlas = Suhlas,
           ZaznamO = ZaznamO, PoznI = PoznI, NevoliEP = NevoliEP
     WHERE t.RC1 = person_rc1 AND t.RC2 = person_rc2;
    IF NOT FOUND THEN
        INSERT INTO TP (
            RC1, RC2, TP_Bez, IdAdresa, CisByt, DatPrihl, PrveTP, PrveTPIdx, PrTP_Zahr, PrTP_Obec,
            PrTP_Cast, PrTP_CisDomu, PrTP_Ulica, PrTP_CisOrien, PrTP_CisByt, PrTP_Okres, PrTP_Stat,
            PrTP_PSC, Pozn, Vzdel, Dovod, PorCis, Suhlas, ZaznamO, PoznI, NevoliEP)
        VALUES (
            person_rc1, person_rc2, TP_Bez, IdAdresa, CisByt, DatPrihl, PrveTP, PrveTPIdx, PrTP_Zahr,
            PrTP_Obec, PrTP_Cast, PrTP_CisDomu, PrTP_Ulica, PrTP_CisOrien, PrTP_CisByt, PrTP_Okres,
            PrTP_Stat, PrTP_PSC, TP_Pozn, Vzdel, Dovod, PorCis, Suhlas, ZaznamO, PoznI, NevoliEP);
    END IF;
END
$$;
