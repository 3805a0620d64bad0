-- The death record (VyradUM): the archiver that copies a person with the permanent residence, and
-- the archive upsert it writes through. Neither opens a transaction or handles a failure: they run in
-- the caller's transaction and a failure, a lookup's refusal included, reaches the caller unchanged.

-- Copies the person (GetObcan, the representative as that lookup computes it) and the permanent
-- residence (GetObcanTP) into the person's death record. The date and place of death are those already
-- stored in Osoby. A person missing from Osoby is refused by GetObcan (R2501), one without a permanent
-- residence by GetObcanTP (R2502). The addresses come from v_Adresy, which reads the code lists through
-- the link: when the code-list dictionary cannot be reached the call fails with the link's error, and
-- nothing is archived with empty names.
CREATE PROCEDURE sp_TP_VyradUM(RC1 bpchar, RC2 bpchar) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    p record; -- the person, as GetObcan gives it
    t record; -- the permanent residence, as GetObcanTP gives it
BEGIN
    SELECT * INTO p FROM GetObcan(RC1::bpchar, RC2::bpchar, FALSE::boolean);
    SELECT * INTO t FROM GetObcanTP(RC1::bpchar, RC2::bpchar, FALSE::boolean);
    CALL sp_RA_UPSERT_VyradUM(
        RC1::bpchar, RC2::bpchar, p.Priezv::bpchar, p.Meno::bpchar, p.Rodeny::bpchar, p.TitulPred::bpchar,
        p.TitulZa::bpchar, p.DatNar::date, p.ZahrNar::boolean, p.StatNar::bpchar, p.OkresNar::bpchar,
        p.MiestoNar::bpchar, p.Narodnost::bpchar, p.Pohlavie::bpchar, p.RodStav::bpchar, p.DatUmr::date,
        p.MiestoUmr::bpchar, p.Svojpravny::boolean, p.Trest::integer, p.ObcanSR::boolean, p.COP::bpchar,
        p.VydalOP::bpchar, p.ManzRC1::bpchar, p.ManzRC2::bpchar, p.ManzPriezv::bpchar, p.ManzMeno::bpchar,
        p.ManzRodeny::bpchar, p.ManzTitulPred::bpchar, p.ManzTitulZa::bpchar, p.DatZmRodStav::date,
        p.OtecRC1::bpchar, p.OtecRC2::bpchar, p.OtecPriezv::bpchar, p.OtecMeno::bpchar,
        p.OtecRodeny::bpchar, p.OtecTitulPred::bpchar, p.OtecTitulZa::bpchar, p.MatkaRC1::bpchar,
        p.MatkaRC2::bpchar, p.MatkaPriezv::bpchar, p.MatkaMeno::bpchar, p.MatkaRodena::bpchar,
        p.MatkaTitulPred::bpchar, p.MatkaTitulZa::bpchar, p.KodZastupca::integer, p.Zastupca::bpchar,
        t.TP_DatPrihl::date, t.TP_Bez::boolean, t.TP_Obec::bpchar, t.TP_NazCObce::bpchar,
        t.TP_NazUlica::bpchar, t.TP_CisDomu::integer, t.TP_CisOrien::integer, t.TP_CisOrienZn::bpchar,
        t.TP_CisByt::bpchar, t.TP_Okres::bpchar, t.TP_PSC::bpchar, t.TP_PCD::bpchar, t.PrveTP::boolean,
        t.PrveTPIdx::integer, t.PrTP_Obec::bpchar, t.PrTP_Cast::bpchar, t.PrTP_Ulica::bpchar,
        t.PrTP_CisDomu::bpchar, t.PrTP_CisOrien::bpchar, t.PrTP_CisByt::bpchar, t.PrTP_Okres::bpchar,
        t.PrTP_Stat::bpchar, t.PrTP_PSC::bpchar, t.PrTP_Zahr::boolean, p.DatZmeny::date, t.TP_Pozn::bpchar,
        t.Vzdel::integer, t.Dovod::integer, t.PorCis::integer, FALSE::boolean, t.Suhlas::text,
        t.ZaznamO::text, t.PoznI::text, t.NevoliEP::boolean, NULL::bpchar, NULL::bpchar);
END
$$;

-- Writes one death record (VyradUM): the 46 archived person values, then the last permanent residence and its data. The row is found by the birth number alone, each
-- part taken from its _Orig parameter when that is given (not empty) and else from the new value, so
-- a call may correct an archived row's key. A found row gets every given value, empty ones included,
-- through the table's update trigger; otherwise one row is inserted. No handler.
CREATE PROCEDURE sp_RA_UPSERT_VyradUM(
    RC1 bpchar, RC2 bpchar, Priezv bpchar, Meno bpchar, Rodeny bpchar, TitulPred bpchar, TitulZa bpchar,
    DatNar date, ZahrNar boolean, StatNar bpchar, OkresNar bpchar, MiestoNar bpchar, Narodnost bpchar,
    Pohlavie bpchar, RodStav bpchar, DatUmr date, MiestoUmr bpchar, Svojpravny boolean, Trest integer,
    ObcanSR boolean, COP bpchar, VydalOP bpchar, ManzRC1 bpchar, ManzRC2 bpchar, ManzPriezv bpchar,
    ManzMeno bpchar, ManzRodeny bpchar, ManzTitulPred bpchar, ManzTitulZa bpchar, DatZmRodStav date,
    OtecRC1 bpchar, OtecRC2 bpchar, OtecPriezv bpchar, OtecMeno bpchar, OtecRodeny bpchar,
    OtecTitulPred bpchar, OtecTitulZa bpchar, MatkaRC1 bpchar, MatkaRC2 bpchar, MatkaPriezv bpchar,
    MatkaMeno bpchar, MatkaRodena bpchar, MatkaTitulPred bpchar, MatkaTitulZa bpchar, KodZastupca integer,
    Zastupca bpchar, TP_DatPrihl date, TP_Bez boolean, TP_Obec bpchar, TP_Cast bpchar, TP_Ulica bpchar,
    TP_CisDomu integer, TP_CisOrien integer, TP_CisOrienZn bpchar, TP_CisByt bpchar, TP_Okres bpchar,
    TP_PSC bpchar, TP_PCD bpchar, PrveTP boolean, PrveTPIdx integer, PrTP_Obec bpchar, PrTP_Cast bpchar,
    PrTP_Ulica bpchar, PrTP_CisDomu bpchar, PrTP_CisOrien bpchar, PrTP_CisByt bpchar, PrTP_Okres bpchar,
    PrTP_Stat bpchar, PrTP_PSC bpchar, PrTP_Zahr boolean, DatZmeny date, TP_Pozn bpchar, Vzdel integer,
    Dovod integer, PorCis integer, Adopcia boolean, Suhlas text, ZaznamO text, PoznI text, NevoliEP boolean,
    RC1_Orig bpchar, RC2_Orig bpchar
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    key_rc1 char(6) := CASE WHEN coalesce(RC1_Orig, '') = '' THEN RC1 ELSE RC1_Orig END;
    key_rc2 char(4) := CASE WHEN coalesce(RC2_Orig, '') = '' THEN RC2 ELSE RC2_Orig END;
BEGIN
    UPDATE VyradUM u
       SET RC1 = RC1, RC2 = RC2, Priezv = Priezv, Meno = Meno, Rodeny = Rodeny, TitulPred = TitulPred,
           TitulZa = TitulZa, DatNar = DatNar, ZahrNar = ZahrNar, StatNar = StatNar, OkresNar = OkresNar,
           MiestoNar = MiestoNar, Narodnost = Narodnost, Pohlavie = Pohlavie, RodStav = RodStav,
           DatUmr = DatUmr, MiestoUmr = MiestoUmr, Svojpravny = Svojpravny, Trest = Trest,
           ObcanSR = ObcanSR, COP = COP, VydalOP = VydalOP, ManzRC1 = ManzRC1, ManzRC2 = ManzRC2,
           ManzPriezv = ManzPriezv, ManzMeno = ManzMeno, ManzRodeny = ManzRodeny,
           ManzTitulPred = ManzTitulPred, ManzTitulZa = ManzTitulZa, DatZmRodStav = DatZmRodStav,
           OtecRC1 = OtecRC1, OtecRC2 = OtecRC2, OtecPriezv = OtecPriezv, OtecMeno = OtecMeno,
           OtecRodeny = OtecRodeny, OtecTitulPred = OtecTitulPred, OtecTitulZa = OtecTitulZa,
           MatkaRC1 = MatkaRC1, MatkaRC2 = MatkaRC2, MatkaPriezv = MatkaPriezv, MatkaMeno = MatkaMeno,
           MatkaRodena = MatkaRodena, MatkaTitulPred = MatkaTitulPred, MatkaTitulZa = MatkaTitulZa,
           KodZastupca = KodZastupca, Zastupca = Zastupca, TP_DatPrihl = TP_DatPrihl, TP_Bez = TP_Bez,
           TP_Obec = TP_Obec, TP_Cast = TP_Cast, TP_Ulica = TP_Ulica, TP_CisDomu = TP_CisDomu,
           TP_CisOrien = TP_CisOrien, TP_CisOrienZn = TP_CisOrienZn, TP_CisByt = TP_CisByt,
           TP_Okres = TP_Okres, TP_PSC = TP_PSC, TP_PCD = TP_PCD, PrveTP = PrveTP, PrveTPIdx = PrveTPIdx,
           PrTP_Obec = PrTP_Obec, PrTP_Cast = PrTP_Cast, PrTP_Ulica = PrTP_Ulica,
           PrTP_CisDomu = PrTP_CisDomu, PrTP_CisOrien = PrTP_CisOrien, PrTP_CisByt = PrTP_CisByt,
           PrTP_Okres = PrTP_Okres, PrTP_Stat = PrTP_Stat, PrTP_PSC = PrTP_PSC, PrTP_Zahr = PrTP_Zahr,
           DatZmeny = DatZmeny, TP_Pozn = TP_Pozn, Vzdel = Vzdel, Dovod = Dovod, PorCis = PorCis,
           Adopcia = Adopcia, Suhlas = Suhlas, ZaznamO = ZaznamO, PoznI = PoznI, NevoliEP = NevoliEP
     WHERE u.RC1 = key_rc1 AND u.RC2 = key_rc2;
    IF NOT FOUND THEN
        INSERT INTO VyradUM (
            RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, StatNar, OkresNar,
            MiestoNar, Narodnost, Pohlavie, RodStav, DatUmr, MiestoUmr, Svojpravny, Trest, ObcanSR, COP,
            VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa,
            DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa,
            MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa,
            KodZastupca, Zastupca, TP_DatPrihl, TP_Bez, TP_Obec, TP_Cast, TP_Ulica, TP_CisDomu, TP_CisOrien,
            TP_CisOrienZn, TP_CisByt, TP_Okres, TP_PSC, TP_PCD, PrveTP, PrveTPIdx, PrTP_Obec, PrTP_Cast,
            PrTP_Ulica, PrTP_CisDomu, PrTP_CisOrien, PrTP_CisByt, PrTP_Okres, PrTP_Stat, PrTP_PSC,
            PrTP_Zahr, DatZmeny, TP_Pozn, Vzdel, Dovod, PorCis, Adopcia, Suhlas, ZaznamO, PoznI, NevoliEP)
        VALUES (
            RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, StatNar, OkresNar,
            MiestoNar, Narodnost, Pohlavie, RodStav, DatUmr, MiestoUmr, Svojpravny, Trest, ObcanSR, COP,
            VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa,
            DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa,
            MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa,
            KodZastupca, Zastupca, TP_DatPrihl, TP_Bez, TP_Obec, TP_Cast, TP_Ulica, TP_CisDomu, TP_CisOrien,
            TP_CisOrienZn, TP_CisByt, TP_Okres, TP_PSC, TP_PCD, PrveTP, PrveTPIdx, PrTP_Obec, PrTP_Cast,
            PrTP_Ulica, PrTP_CisDomu, PrTP_CisOrien, PrTP_CisByt, PrTP_Okres, PrTP_Stat, PrTP_PSC,
            PrTP_Zahr, DatZmeny, TP_Pozn, Vzdel, Dovod, PorCis, Adopcia, Suhlas, ZaznamO, PoznI, NevoliEP);
    END IF;
END
$$;
