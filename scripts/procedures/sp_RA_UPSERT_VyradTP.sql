-- Writes one ended permanent residence (VyradTP): the 46 archived person values, the residence, the
-- previous and the new (successor) permanent residence and the arrival and departure data. The row is found by RC1, RC2 and TP_DatPrihl, each
-- part taken from its _Orig parameter when that is given (not empty) and else from the new value, so
-- a call may correct an archived row's key. A found row gets every given value, empty ones included,
-- through the table's update trigger; otherwise one row is inserted. No handler.
CREATE PROCEDURE sp_RA_UPSERT_VyradTP(
    RC1 bpchar, RC2 bpchar, Priezv bpchar, Meno bpchar, Rodeny bpchar, TitulPred bpchar, TitulZa bpchar,
    DatNar date, ZahrNar boolean, StatNar bpchar, OkresNar bpchar, MiestoNar bpchar, Narodnost bpchar,
    Pohlavie bpchar, RodStav bpchar, DatUmr date, MiestoUmr bpchar, Svojpravny boolean, Trest integer,
    ObcanSR boolean, COP bpchar, VydalOP bpchar, ManzRC1 bpchar, ManzRC2 bpchar, ManzPriezv bpchar,
    ManzMeno bpchar, ManzRodeny bpchar, ManzTitulPred bpchar, ManzTitulZa bpchar, DatZmRodStav date,
    OtecRC1 bpchar, OtecRC2 bpchar, OtecPriezv bpchar, OtecMeno bpchar, OtecRodeny bpchar,
    OtecTitulPred bpchar, OtecTitulZa bpchar, MatkaRC1 bpchar, MatkaRC2 bpchar, MatkaPriezv bpchar,
    MatkaMeno bpchar, MatkaRodena bpchar, MatkaTitulPred bpchar, MatkaTitulZa bpchar, KodZastupca integer,
    Zastupca bpchar, TP_DatPrihl date, TP_DatSkonc date, TP_Bez boolean, TP_Obec bpchar, TP_Cast bpchar,
    TP_Ulica bpchar, TP_CisDomu integer, TP_CisOrien integer, TP_CisOrienZn bpchar, TP_CisByt bpchar,
    TP_Okres bpchar, TP_PSC bpchar, TP_PCD bpchar, PrveTP boolean, PrveTPIdx integer, PrTP_Obec bpchar,
    PrTP_Cast bpchar, PrTP_Ulica bpchar, PrTP_CisDomu bpchar, PrTP_CisOrien bpchar, PrTP_CisByt bpchar,
    PrTP_Okres bpchar, PrTP_Stat bpchar, PrTP_PSC bpchar, PrTP_Zahr boolean, NvTP_Obec bpchar,
    NvTP_Cast bpchar, NvTP_Ulica bpchar, NvTP_CisDomu bpchar, NvTP_CisOrien bpchar, NvTP_CisByt bpchar,
    NvTP_Okres bpchar, NvTP_Stat bpchar, NvTP_PSC bpchar, NvTP_Zahr boolean, DatZmeny date, TP_Pozn bpchar,
    Vzdel_Prist integer, Dovod_Prist integer, PorCis_Prist integer, Vzdel_Odst integer, Dovod_Odst integer,
    PorCis_Odst integer, Adopcia boolean, Suhlas text, ZaznamO text, PoznI text, NevoliEP boolean,
    RC1_Orig bpchar, RC2_Orig bpchar, Datum_Orig date
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    key_rc1 char(6) := CASE WHEN coalesce(RC1_Orig, '') = '' THEN RC1 ELSE RC1_Orig END;
    key_rc2 char(4) := CASE WHEN coalesce(RC2_Orig, '') = '' THEN RC2 ELSE RC2_Orig END;
    key_date date := coalesce(Datum_Orig, TP_DatPrihl);
BEGIN
    UPDATE VyradTP v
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
           KodZastupca = KodZastupca, Zastupca = Zastupca, TP_DatPrihl = TP_DatPrihl,
           TP_DatSkonc = TP_DatSkonc, TP_Bez = TP_Bez, TP_Obec = TP_Obec, TP_Cast = TP_Cast,
           TP_Ulica = TP_Ulica, TP_CisDomu = TP_CisDomu, TP_CisOrien = TP_CisOrien,
           TP_CisOrienZn = TP_CisOrienZn, TP_CisByt = TP_CisByt, TP_Okres = TP_Okres, TP_PSC = TP_PSC,
           TP_PCD = TP_PCD, PrveTP = PrveTP, PrveTPIdx = PrveTPIdx, PrTP_Obec = PrTP_Obec,
           PrTP_Cast = PrTP_Cast, PrTP_Ulica = PrTP_Ulica, PrTP_CisDomu = PrTP_CisDomu,
           PrTP_CisOrien = PrTP_CisOrien, PrTP_CisByt = PrTP_CisByt, PrTP_Okres = PrTP_Okres,
           PrTP_Stat = PrTP_Stat, PrTP_PSC = PrTP_PSC, PrTP_Zahr = PrTP_Zahr, NvTP_Obec = NvTP_Obec,
           NvTP_Cast = NvTP_Cast, NvTP_Ulica = NvTP_Ulica, NvTP_CisDomu = NvTP_CisDomu,
           NvTP_CisOrien = NvTP_CisOrien, NvTP_CisByt = NvTP_CisByt, NvTP_Okres = NvTP_Okres,
           NvTP_Stat = NvTP_Stat, NvTP_PSC = NvTP_PSC, NvTP_Zahr = NvTP_Zahr, DatZmeny = DatZmeny,
           TP_Pozn = TP_Pozn, Vzdel_Prist = Vzdel_Prist, Dovod_Prist = Dovod_Prist,
           PorCis_Prist = PorCis_Prist, Vzdel_Odst = Vzdel_Odst, Dovod_Odst = Dovod_Odst,
           PorCis_Odst = PorCis_Odst, Adopcia = Adopcia, Suhlas = Suhlas, ZaznamO = ZaznamO, PoznI = PoznI,
           NevoliEP = NevoliEP
     WHERE v.RC1 = key_rc1 AND v.RC2 = key_rc2 AND v.TP_DatPrihl = key_date;
    IF NOT FOUND THEN
        INSERT INTO VyradTP (
            RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, StatNar, OkresNar,
            MiestoNar, Narodnost, Pohlavie, RodStav, DatUmr, MiestoUmr, Svojpravny, Trest, ObcanSR, COP,
            VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa,
            DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa,
            MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa,
            KodZastupca, Zastupca, TP_DatPrihl, TP_DatSkonc, TP_Bez, TP_Obec, TP_Cast, TP_Ulica, TP_CisDomu,
            TP_CisOrien, TP_CisOrienZn, TP_CisByt, TP_Okres, TP_PSC, TP_PCD, PrveTP, PrveTPIdx, PrTP_Obec,
            PrTP_Cast, PrTP_Ulica, PrTP_CisDomu, PrTP_CisOrien, PrTP_CisByt, PrTP_Okres, PrTP_Stat,
            PrTP_PSC, PrTP_Zahr, NvTP_Obec, NvTP_Cast, NvTP_Ulica, NvTP_CisDomu, NvTP_CisOrien, NvTP_CisByt,
            NvTP_Okres, NvTP_Stat, NvTP_PSC, NvTP_Zahr, DatZmeny, TP_Pozn, Vzdel_Prist, Dovod_Prist,
            PorCis_Prist, Vzdel_Odst, Dovod_Odst, PorCis_Odst, Adopcia, Suhlas, ZaznamO, PoznI, NevoliEP)
        VALUES (
            RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, StatNar, OkresNar,
            MiestoNar, Narodnost, Pohlavie, RodStav, DatUmr, MiestoUmr, Svojpravny, Trest, ObcanSR, COP,
            VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa,
            DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa,
            MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa,
            KodZastupca, Zastupca, TP_DatPrihl, TP_DatSkonc, TP_Bez, TP_Obec, TP_Cast, TP_Ulica, TP_CisDomu,
            TP_CisOrien, TP_CisOrienZn, TP_CisByt, TP_Okres, TP_PSC, TP_PCD, PrveTP, PrveTPIdx, PrTP_Obec,
            PrTP_Cast, PrTP_Ulica, PrTP_CisDomu, PrTP_CisOrien, PrTP_CisByt, PrTP_Okres, PrTP_Stat,
            PrTP_PSC, PrTP_Zahr, NvTP_Obec, NvTP_Cast, NvTP_Ulica, NvTP_CisDomu, NvTP_CisOrien, NvTP_CisByt,
            NvTP_Okres, NvTP_Stat, NvTP_PSC, NvTP_Zahr, DatZmeny, TP_Pozn, Vzdel_Prist, Dovod_Prist,
            PorCis_Prist, Vzdel_Odst, Dovod_Odst, PorCis_Odst, Adopcia, Suhlas, ZaznamO, PoznI, NevoliEP);
    END IF;
END
$$;
