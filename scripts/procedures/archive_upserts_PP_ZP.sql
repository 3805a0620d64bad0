-- The archive upserts of temporary residences and of residences abroad (as sp_RA_UPSERT_VyradTP
-- for permanent ones).

-- Writes one ended temporary residence (VyradPP): the 46 archived person values, the residence
-- and the permanent address recorded with it. The row is found by RC1, RC2 and PP_DatPrihl, each
-- part taken from its _Orig parameter when that is given (not empty) and else from the new value, so
-- a call may correct an archived row's key. A found row gets every given value, empty ones included,
-- through the table's update trigger; otherwise one row is inserted. No handler.
CREATE PROCEDURE sp_RA_UPSERT_VyradPP(
    RC1 bpchar, RC2 bpchar, Priezv bpchar, Meno bpchar, Rodeny bpchar, TitulPred bpchar, TitulZa bpchar,
    DatNar date, ZahrNar boolean, StatNar bpchar, OkresNar bpchar, MiestoNar bpchar, Narodnost bpchar,
    Pohlavie bpchar, RodStav bpchar, DatUmr date, MiestoUmr bpchar, Svojpravny boolean, Trest integer,
    ObcanSR boolean, COP bpchar, VydalOP bpchar, ManzRC1 bpchar, ManzRC2 bpchar, ManzPriezv bpchar,
    ManzMeno bpchar, ManzRodeny bpchar, ManzTitulPred bpchar, ManzTitulZa bpchar, DatZmRodStav date,
    OtecRC1 bpchar, OtecRC2 bpchar, OtecPriezv bpchar, OtecMeno bpchar, OtecRodeny bpchar,
    OtecTitulPred bpchar, OtecTitulZa bpchar, MatkaRC1 bpchar, MatkaRC2 bpchar, MatkaPriezv bpchar,
    MatkaMeno bpchar, MatkaRodena bpchar, MatkaTitulPred bpchar, MatkaTitulZa bpchar, KodZastupca integer,
    Zastupca bpchar, PP_DatPrihl date, PP_Do date, PP_DatSkonc date, PP_Obec bpchar, PP_Cast bpchar,
    PP_Ulica bpchar, PP_CisDomu integer, PP_CisOrien integer, PP_CisOrienZn bpchar, PP_CisByt bpchar,
    PP_Okres bpchar, PP_PSC bpchar, PP_PCD bpchar, TP_Obec bpchar, TP_Cast bpchar, TP_Ulica bpchar,
    TP_CisDomu bpchar, TP_CisOrien bpchar, TP_CisByt bpchar, TP_Okres bpchar, TP_Stat bpchar, TP_PSC bpchar,
    TP_Zahr boolean, DatZmeny date, PP_Pozn bpchar, Adopcia boolean, Suhlas text, ZaznamO text, PoznI text,
    RC1_Orig bpchar, RC2_Orig bpchar, Datum_Orig date
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    key_rc1 char(6) := CASE WHEN coalesce(RC1_Orig, '') = '' THEN RC1 ELSE RC1_Orig END;
    key_rc2 char(4) := CASE WHEN coalesce(RC2_Orig, '') = '' THEN RC2 ELSE RC2_Orig END;
    key_date date := coalesce(Datum_Orig, PP_DatPrihl);
BEGIN
    UPDATE VyradPP v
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
           KodZastupca = KodZastupca, Zastupca = Zastupca, PP_DatPrihl = PP_DatPrihl, PP_Do = PP_Do,
           PP_DatSkonc = PP_DatSkonc, PP_Obec = PP_Obec, PP_Cast = PP_Cast, PP_Ulica = PP_Ulica,
           PP_CisDomu = PP_CisDomu, PP_CisOrien = PP_CisOrien, PP_CisOrienZn = PP_CisOrienZn,
           PP_CisByt = PP_CisByt, PP_Okres = PP_Okres, PP_PSC = PP_PSC, PP_PCD = PP_PCD, TP_Obec = TP_Obec,
           TP_Cast = TP_Cast, TP_Ulica = TP_Ulica, TP_CisDomu = TP_CisDomu, TP_CisOrien = TP_CisOrien,
           TP_CisByt = TP_CisByt, TP_Okres = TP_Okres, TP_Stat = TP_Stat, TP_PSC = TP_PSC,
           TP_Zahr = TP_Zahr, DatZmeny = DatZmeny, PP_Pozn = PP_Pozn, Adopcia = Adopcia, Suhlas = Suhlas,
           ZaznamO = ZaznamO, PoznI = PoznI
     WHERE v.RC1 = key_rc1 AND v.RC2 = key_rc2 AND v.PP_DatPrihl = key_date;
    IF NOT FOUND THEN
        INSERT INTO VyradPP (
            RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, StatNar, OkresNar,
            MiestoNar, Narodnost, Pohlavie, RodStav, DatUmr, MiestoUmr, Svojpravny, Trest, ObcanSR, COP,
            VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa,
            DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa,
            MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa,
            KodZastupca, Zastupca, PP_DatPrihl, PP_Do, PP_DatSkonc, PP_Obec, PP_Cast, PP_Ulica, PP_CisDomu,
            PP_CisOrien, PP_CisOrienZn, PP_CisByt, PP_Okres, PP_PSC, PP_PCD, TP_Obec, TP_Cast, TP_Ulica,
            TP_CisDomu, TP_CisOrien, TP_CisByt, TP_Okres, TP_Stat, TP_PSC, TP_Zahr, DatZmeny, PP_Pozn,
            Adopcia, Suhlas, ZaznamO, PoznI)
        VALUES (
            RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, StatNar, OkresNar,
            MiestoNar, Narodnost, Pohlavie, RodStav, DatUmr, MiestoUmr, Svojpravny, Trest, ObcanSR, COP,
            VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa,
            DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa,
            MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa,
            KodZastupca, Zastupca, PP_DatPrihl, PP_Do, PP_DatSkonc, PP_Obec, PP_Cast, PP_Ulica, PP_CisDomu,
            PP_CisOrien, PP_CisOrienZn, PP_CisByt, PP_Okres, PP_PSC, PP_PCD, TP_Obec, TP_Cast, TP_Ulica,
            TP_CisDomu, TP_CisOrien, TP_CisByt, TP_Okres, TP_Stat, TP_PSC, TP_Zahr, DatZmeny, PP_Pozn,
            Adopcia, Suhlas, ZaznamO, PoznI);
    END IF;
END
$$;

-- Writes one ended residence abroad (VyradZP): the 46 archived person values, the residence and
-- the permanent residence in the municipality at that time. The row is found by RC1, RC2 and ZP_PobytOd, each
-- part taken from its _Orig parameter when that is given (not empty) and else from the new value, so
-- a call may correct an archived row's key. A found row gets every given value, empty ones included,
-- through the table's update trigger; otherwise one row is inserted. No handler.
CREATE PROCEDURE sp_RA_UPSERT_VyradZP(
    RC1 bpchar, RC2 bpchar, Priezv bpchar, Meno bpchar, Rodeny bpchar, TitulPred bpchar, TitulZa bpchar,
    DatNar date, ZahrNar boolean, StatNar bpchar, OkresNar bpchar, MiestoNar bpchar, Narodnost bpchar,
    Pohlavie bpchar, RodStav bpchar, DatUmr date, MiestoUmr bpchar, Svojpravny boolean, Trest integer,
    ObcanSR boolean, COP bpchar, VydalOP bpchar, ManzRC1 bpchar, ManzRC2 bpchar, ManzPriezv bpchar,
    ManzMeno bpchar, ManzRodeny bpchar, ManzTitulPred bpchar, ManzTitulZa bpchar, DatZmRodStav date,
    OtecRC1 bpchar, OtecRC2 bpchar, OtecPriezv bpchar, OtecMeno bpchar, OtecRodeny bpchar,
    OtecTitulPred bpchar, OtecTitulZa bpchar, MatkaRC1 bpchar, MatkaRC2 bpchar, MatkaPriezv bpchar,
    MatkaMeno bpchar, MatkaRodena bpchar, MatkaTitulPred bpchar, MatkaTitulZa bpchar, KodZastupca integer,
    Zastupca bpchar, ZP_PobytOd date, ZP_PobytDo date, ZP_DatSkonc date, ZP_Obec bpchar, ZP_Stat bpchar,
    TP_Obec bpchar, TP_Cast bpchar, TP_Ulica bpchar, TP_CisDomu integer, TP_CisOrien integer,
    TP_CisOrienZn bpchar, TP_CisByt bpchar, TP_PSC bpchar, TP_PCD bpchar, TP_Stat bpchar, TP_Okres bpchar,
    TP_Bez boolean, DatZmeny date, ZP_Pozn bpchar, Adopcia boolean, PoznI text, RC1_Orig bpchar,
    RC2_Orig bpchar, Datum_Orig date
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    key_rc1 char(6) := CASE WHEN coalesce(RC1_Orig, '') = '' THEN RC1 ELSE RC1_Orig END;
    key_rc2 char(4) := CASE WHEN coalesce(RC2_Orig, '') = '' THEN RC2 ELSE RC2_Orig END;
    key_date date := coalesce(Datum_Orig, ZP_PobytOd);
BEGIN
    UPDATE VyradZP v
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
           KodZastupca = KodZastupca, Zastupca = Zastupca, ZP_PobytOd = ZP_PobytOd, ZP_PobytDo = ZP_PobytDo,
           ZP_DatSkonc = ZP_DatSkonc, ZP_Obec = ZP_Obec, ZP_Stat = ZP_Stat, TP_Obec = TP_Obec,
           TP_Cast = TP_Cast, TP_Ulica = TP_Ulica, TP_CisDomu = TP_CisDomu, TP_CisOrien = TP_CisOrien,
           TP_CisOrienZn = TP_CisOrienZn, TP_CisByt = TP_CisByt, TP_PSC = TP_PSC, TP_PCD = TP_PCD,
           TP_Stat = TP_Stat, TP_Okres = TP_Okres, TP_Bez = TP_Bez, DatZmeny = DatZmeny, ZP_Pozn = ZP_Pozn,
           Adopcia = Adopcia, PoznI = PoznI
     WHERE v.RC1 = key_rc1 AND v.RC2 = key_rc2 AND v.ZP_PobytOd = key_date;
    IF NOT FOUND THEN
        INSERT INTO VyradZP (
            RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, StatNar, OkresNar,
            MiestoNar, Narodnost, Pohlavie, RodStav, DatUmr, MiestoUmr, Svojpravny, Trest, ObcanSR, COP,
            VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa,
            DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa,
            MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa,
            KodZastupca, Zastupca, ZP_PobytOd, ZP_PobytDo, ZP_DatSkonc, ZP_Obec, ZP_Stat, TP_Obec, TP_Cast,
            TP_Ulica, TP_CisDomu, TP_CisOrien, TP_CisOrienZn, TP_CisByt, TP_PSC, TP_PCD, TP_Stat, TP_Okres,
            TP_Bez, DatZmeny, ZP_Pozn, Adopcia, PoznI)
        VALUES (
            RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, StatNar, OkresNar,
            MiestoNar, Narodnost, Pohlavie, RodStav, DatUmr, MiestoUmr, Svojpravny, Trest, ObcanSR, COP,
            VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa,
            DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa,
            MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa,
            KodZastupca, Zastupca, ZP_PobytOd, ZP_PobytDo, ZP_DatSkonc, ZP_Obec, ZP_Stat, TP_Obec, TP_Cast,
            TP_Ulica, TP_CisDomu, TP_CisOrien, TP_CisOrienZn, TP_CisByt, TP_PSC, TP_PCD, TP_Stat, TP_Okres,
            TP_Bez, DatZmeny, ZP_Pozn, Adopcia, PoznI);
    END IF;
END
$$;
