-- The lookups of one archived record: its columns but the key given, under the table's names and
-- types, in one row; the archived representative (Zastupca) as stored. A key not in the archive gives
-- no row, and with Silent FALSE (a NULL Silent counts as silent) the refusal R2501 "Osoba s rodným
-- číslom <RC1>/<RC2> v tabuľke nenájdená".

-- An ended permanent residence, by birth number and start date.
CREATE FUNCTION GetVyradTP(RC1 bpchar, RC2 bpchar, TP_DatPrihl date, Silent boolean) RETURNS TABLE (
    Priezv bpchar, Meno bpchar, Rodeny bpchar, TitulPred bpchar, TitulZa bpchar, DatNar date,
    ZahrNar boolean, StatNar bpchar, OkresNar bpchar, MiestoNar bpchar, DatUmr date, MiestoUmr bpchar,
    Narodnost bpchar, Pohlavie bpchar, RodStav bpchar, Svojpravny boolean, Trest smallint, ObcanSR boolean,
    COP bpchar, VydalOP bpchar, ManzRC1 bpchar, ManzRC2 bpchar, ManzPriezv bpchar, ManzMeno bpchar,
    ManzRodeny bpchar, ManzTitulPred bpchar, ManzTitulZa bpchar, DatZmRodStav date, OtecRC1 bpchar,
    OtecRC2 bpchar, OtecPriezv bpchar, OtecMeno bpchar, OtecRodeny bpchar, OtecTitulPred bpchar,
    OtecTitulZa bpchar, MatkaRC1 bpchar, MatkaRC2 bpchar, MatkaPriezv bpchar, MatkaMeno bpchar,
    MatkaRodena bpchar, MatkaTitulPred bpchar, MatkaTitulZa bpchar, KodZastupca smallint, Zastupca bpchar,
    TP_DatSkonc date, TP_Bez boolean, TP_Obec bpchar, TP_Cast bpchar, TP_Ulica bpchar, TP_CisDomu integer,
    TP_CisOrien integer, TP_CisOrienZn bpchar, TP_CisByt bpchar, TP_PSC bpchar, TP_PCD bpchar,
    TP_Okres bpchar, PrveTP boolean, PrveTPIdx smallint, PrTP_Obec bpchar, PrTP_Cast bpchar,
    PrTP_Ulica bpchar, PrTP_CisDomu bpchar, PrTP_CisOrien bpchar, PrTP_CisByt bpchar, PrTP_Okres bpchar,
    PrTP_Stat bpchar, PrTP_PSC bpchar, PrTP_Zahr boolean, NvTP_Obec bpchar, NvTP_Cast bpchar,
    NvTP_Ulica bpchar, NvTP_CisDomu bpchar, NvTP_CisOrien bpchar, NvTP_CisByt bpchar, NvTP_Okres bpchar,
    NvTP_Stat bpchar, NvTP_PSC bpchar, NvTP_Zahr boolean, DatZmeny date, TP_Pozn bpchar,
    Vzdel_Prist smallint, Dovod_Prist smallint, PorCis_Prist integer, Vzdel_Odst smallint,
    Dovod_Odst smallint, PorCis_Odst integer, Adopcia boolean, Suhlas text, ZaznamO text, PoznI text,
    NevoliEP boolean
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
BEGIN
    IF NOT EXISTS (SELECT FROM VyradTP v WHERE v.RC1 = person_rc1 AND v.RC2 = person_rc2 AND v.TP_DatPrihl = TP_DatPrihl) THEN
        IF Silent IS FALSE THEN
            RAISE EXCEPTION USING ERRCODE = 'R2501',
                MESSAGE = format('Osoba s rodným číslom %s/%s v tabuľke nenájdená', trim(person_rc1), trim(person_rc2));
        END IF;
        RETURN;
    END IF;
    RETURN QUERY
        SELECT v.Priezv, v.Meno, v.Rodeny, v.TitulPred, v.TitulZa, v.DatNar, v.ZahrNar, v.StatNar,
               v.OkresNar, v.MiestoNar, v.DatUmr, v.MiestoUmr, v.Narodnost, v.Pohlavie, v.RodStav,
               v.Svojpravny, v.Trest, v.ObcanSR, v.COP, v.VydalOP, v.ManzRC1, v.ManzRC2, v.ManzPriezv,
               v.ManzMeno, v.ManzRodeny, v.ManzTitulPred, v.ManzTitulZa, v.DatZmRodStav, v.OtecRC1,
               v.OtecRC2, v.OtecPriezv, v.OtecMeno, v.OtecRodeny, v.OtecTitulPred, v.OtecTitulZa,
               v.MatkaRC1, v.MatkaRC2, v.MatkaPriezv, v.MatkaMeno, v.MatkaRodena, v.MatkaTitulPred,
               v.MatkaTitulZa, v.KodZastupca, v.Zastupca, v.TP_DatSkonc, v.TP_Bez, v.TP_Obec, v.TP_Cast,
               v.TP_Ulica, v.TP_CisDomu, v.TP_CisOrien, v.TP_CisOrienZn, v.TP_CisByt, v.TP_PSC, v.TP_PCD,
               v.TP_Okres, v.PrveTP, v.PrveTPIdx, v.PrTP_Obec, v.PrTP_Cast, v.PrTP_Ulica, v.PrTP_CisDomu,
               v.PrTP_CisOrien, v.PrTP_CisByt, v.PrTP_Okres, v.PrTP_Stat, v.PrTP_PSC, v.PrTP_Zahr,
               v.NvTP_Obec, v.NvTP_Cast, v.NvTP_Ulica, v.NvTP_CisDomu, v.NvTP_CisOrien, v.NvTP_CisByt,
               v.NvTP_Okres, v.NvTP_Stat, v.NvTP_PSC, v.NvTP_Zahr, v.DatZmeny, v.TP_Pozn, v.Vzdel_Prist,
               v.Dovod_Prist, v.PorCis_Prist, v.Vzdel_Odst, v.Dovod_Odst, v.PorCis_Odst, v.Adopcia,
               v.Suhlas, v.ZaznamO, v.PoznI, v.NevoliEP
          FROM VyradTP v
         WHERE v.RC1 = person_rc1 AND v.RC2 = person_rc2 AND v.TP_DatPrihl = TP_DatPrihl;
END
$$;

-- A death record, by birth number.
CREATE FUNCTION GetVyradUM(RC1 bpchar, RC2 bpchar, Silent boolean) RETURNS TABLE (
    Priezv bpchar, Meno bpchar, Rodeny bpchar, TitulPred bpchar, TitulZa bpchar, DatNar date,
    ZahrNar boolean, StatNar bpchar, OkresNar bpchar, MiestoNar bpchar, DatUmr date, MiestoUmr bpchar,
    Narodnost bpchar, Pohlavie bpchar, RodStav bpchar, Svojpravny boolean, Trest smallint, ObcanSR boolean,
    COP bpchar, VydalOP bpchar, ManzRC1 bpchar, ManzRC2 bpchar, ManzPriezv bpchar, ManzMeno bpchar,
    ManzRodeny bpchar, ManzTitulPred bpchar, ManzTitulZa bpchar, DatZmRodStav date, OtecRC1 bpchar,
    OtecRC2 bpchar, OtecPriezv bpchar, OtecMeno bpchar, OtecRodeny bpchar, OtecTitulPred bpchar,
    OtecTitulZa bpchar, MatkaRC1 bpchar, MatkaRC2 bpchar, MatkaPriezv bpchar, MatkaMeno bpchar,
    MatkaRodena bpchar, MatkaTitulPred bpchar, MatkaTitulZa bpchar, KodZastupca smallint, Zastupca bpchar,
    TP_DatPrihl date, TP_Bez boolean, TP_Obec bpchar, TP_Cast bpchar, TP_Ulica bpchar, TP_CisDomu integer,
    TP_CisOrien integer, TP_CisOrienZn bpchar, TP_CisByt bpchar, TP_PSC bpchar, TP_PCD bpchar,
    TP_Okres bpchar, PrveTP boolean, PrveTPIdx smallint, PrTP_Obec bpchar, PrTP_Cast bpchar,
    PrTP_Ulica bpchar, PrTP_CisDomu bpchar, PrTP_CisOrien bpchar, PrTP_CisByt bpchar, PrTP_Okres bpchar,
    PrTP_Stat bpchar, PrTP_PSC bpchar, PrTP_Zahr boolean, DatZmeny date, TP_Pozn bpchar, Vzdel smallint,
    Dovod smallint, PorCis integer, Adopcia boolean, Suhlas text, ZaznamO text, PoznI text, NevoliEP boolean
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
BEGIN
    IF NOT EXISTS (SELECT FROM VyradUM v WHERE v.RC1 = person_rc1 AND v.RC2 = person_rc2) THEN
        IF Silent IS FALSE THEN
            RAISE EXCEPTION USING ERRCODE = 'R2501',
                MESSAGE = format('Osoba s rodným číslom %s/%s v tabuľke nenájdená', trim(person_rc1), trim(person_rc2));
        END IF;
        RETURN;
    END IF;
    RETURN QUERY
        SELECT v.Priezv, v.Meno, v.Rodeny, v.TitulPred, v.TitulZa, v.DatNar, v.ZahrNar, v.StatNar,
               v.OkresNar, v.MiestoNar, v.DatUmr, v.MiestoUmr, v.Narodnost, v.Pohlavie, v.RodStav,
               v.Svojpravny, v.Trest, v.ObcanSR, v.COP, v.VydalOP, v.ManzRC1, v.ManzRC2, v.ManzPriezv,
               v.ManzMeno, v.ManzRodeny, v.ManzTitulPred, v.ManzTitulZa, v.DatZmRodStav, v.OtecRC1,
               v.OtecRC2, v.OtecPriezv, v.OtecMeno, v.OtecRodeny, v.OtecTitulPred, v.OtecTitulZa,
               v.MatkaRC1, v.MatkaRC2, v.MatkaPriezv, v.MatkaMeno, v.MatkaRodena, v.MatkaTitulPred,
               v.MatkaTitulZa, v.KodZastupca, v.Zastupca, v.TP_DatPrihl, v.TP_Bez, v.TP_Obec, v.TP_Cast,
               v.TP_Ulica, v.TP_CisDomu, v.TP_CisOrien, v.TP_CisOrienZn, v.TP_CisByt, v.TP_PSC, v.TP_PCD,
               v.TP_Okres, v.PrveTP, v.PrveTPIdx, v.PrTP_Obec, v.PrTP_Cast, v.PrTP_Ulica, v.PrTP_CisDomu,
               v.PrTP_CisOrien, v.PrTP_CisByt, v.PrTP_Okres, v.PrTP_Stat, v.PrTP_PSC, v.PrTP_Zahr,
               v.DatZmeny, v.TP_Pozn, v.Vzdel, v.Dovod, v.PorCis, v.Adopcia, v.Suhlas, v.ZaznamO, v.PoznI,
               v.NevoliEP
          FROM VyradUM v
         WHERE v.RC1 = person_rc1 AND v.RC2 = person_rc2;
END
$$;

-- An ended temporary residence, by birth number and start date.
CREATE FUNCTION GetVyradPP(RC1 bpchar, RC2 bpchar, PP_DatPrihl date, Silent boolean) RETURNS TABLE (
    Priezv bpchar, Meno bpchar, Rodeny bpchar, TitulPred bpchar, TitulZa bpchar, DatNar date,
    ZahrNar boolean, StatNar bpchar, OkresNar bpchar, MiestoNar bpchar, DatUmr date, MiestoUmr bpchar,
    Narodnost bpchar, Pohlavie bpchar, RodStav bpchar, Svojpravny boolean, Trest smallint, ObcanSR boolean,
    COP bpchar, VydalOP bpchar, ManzRC1 bpchar, ManzRC2 bpchar, ManzPriezv bpchar, ManzMeno bpchar,
    ManzRodeny bpchar, ManzTitulPred bpchar, ManzTitulZa bpchar, DatZmRodStav date, OtecRC1 bpchar,
    OtecRC2 bpchar, OtecPriezv bpchar, OtecMeno bpchar, OtecRodeny bpchar, OtecTitulPred bpchar,
    OtecTitulZa bpchar, MatkaRC1 bpchar, MatkaRC2 bpchar, MatkaPriezv bpchar, MatkaMeno bpchar,
    MatkaRodena bpchar, MatkaTitulPred bpchar, MatkaTitulZa bpchar, KodZastupca smallint, Zastupca bpchar,
    PP_Do date, PP_DatSkonc date, PP_Obec bpchar, PP_Cast bpchar, PP_Ulica bpchar, PP_CisDomu integer,
    PP_CisOrien integer, PP_CisOrienZn bpchar, PP_CisByt bpchar, PP_PSC bpchar, PP_PCD bpchar,
    PP_Okres bpchar, TP_Obec bpchar, TP_Cast bpchar, TP_Ulica bpchar, TP_CisDomu bpchar, TP_CisOrien bpchar,
    TP_CisByt bpchar, TP_Okres bpchar, TP_Stat bpchar, TP_PSC bpchar, TP_Zahr boolean, DatZmeny date,
    PP_Pozn bpchar, Adopcia boolean, Suhlas text, ZaznamO text, PoznI text
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
BEGIN
    IF NOT EXISTS (SELECT FROM VyradPP v WHERE v.RC1 = person_rc1 AND v.RC2 = person_rc2 AND v.PP_DatPrihl = PP_DatPrihl) THEN
        IF Silent IS FALSE THEN
            RAISE EXCEPTION USING ERRCODE = 'R2501',
                MESSAGE = format('Osoba s rodným číslom %s/%s v tabuľke nenájdená', trim(person_rc1), trim(person_rc2));
        END IF;
        RETURN;
    END IF;
    RETURN QUERY
        SELECT v.Priezv, v.Meno, v.Rodeny, v.TitulPred, v.TitulZa, v.DatNar, v.ZahrNar, v.StatNar,
               v.OkresNar, v.MiestoNar, v.DatUmr, v.MiestoUmr, v.Narodnost, v.Pohlavie, v.RodStav,
               v.Svojpravny, v.Trest, v.ObcanSR, v.COP, v.VydalOP, v.ManzRC1, v.ManzRC2, v.ManzPriezv,
               v.ManzMeno, v.ManzRodeny, v.ManzTitulPred, v.ManzTitulZa, v.DatZmRodStav, v.OtecRC1,
               v.OtecRC2, v.OtecPriezv, v.OtecMeno, v.OtecRodeny, v.OtecTitulPred, v.OtecTitulZa,
               v.MatkaRC1, v.MatkaRC2, v.MatkaPriezv, v.MatkaMeno, v.MatkaRodena, v.MatkaTitulPred,
               v.MatkaTitulZa, v.KodZastupca, v.Zastupca, v.PP_Do, v.PP_DatSkonc, v.PP_Obec, v.PP_Cast,
               v.PP_Ulica, v.PP_CisDomu, v.PP_CisOrien, v.PP_CisOrienZn, v.PP_CisByt, v.PP_PSC, v.PP_PCD,
               v.PP_Okres, v.TP_Obec, v.TP_Cast, v.TP_Ulica, v.TP_CisDomu, v.TP_CisOrien, v.TP_CisByt,
               v.TP_Okres, v.TP_Stat, v.TP_PSC, v.TP_Zahr, v.DatZmeny, v.PP_Pozn, v.Adopcia, v.Suhlas,
               v.ZaznamO, v.PoznI
          FROM VyradPP v
         WHERE v.RC1 = person_rc1 AND v.RC2 = person_rc2 AND v.PP_DatPrihl = PP_DatPrihl;
END
$$;

-- An ended residence abroad, by birth number and start date; TP_Zahr is always FALSE (the
-- archive keeps no such column).
CREATE FUNCTION GetVyradZP(RC1 bpchar, RC2 bpchar, ZP_PobytOd date, Silent boolean) RETURNS TABLE (
    Priezv bpchar, Meno bpchar, Rodeny bpchar, TitulPred bpchar, TitulZa bpchar, DatNar date,
    ZahrNar boolean, StatNar bpchar, OkresNar bpchar, MiestoNar bpchar, DatUmr date, MiestoUmr bpchar,
    Narodnost bpchar, Pohlavie bpchar, RodStav bpchar, Svojpravny boolean, Trest smallint, ObcanSR boolean,
    COP bpchar, VydalOP bpchar, ManzRC1 bpchar, ManzRC2 bpchar, ManzPriezv bpchar, ManzMeno bpchar,
    ManzRodeny bpchar, ManzTitulPred bpchar, ManzTitulZa bpchar, DatZmRodStav date, OtecRC1 bpchar,
    OtecRC2 bpchar, OtecPriezv bpchar, OtecMeno bpchar, OtecRodeny bpchar, OtecTitulPred bpchar,
    OtecTitulZa bpchar, MatkaRC1 bpchar, MatkaRC2 bpchar, MatkaPriezv bpchar, MatkaMeno bpchar,
    MatkaRodena bpchar, MatkaTitulPred bpchar, MatkaTitulZa bpchar, KodZastupca smallint, Zastupca bpchar,
    ZP_PobytDo date, ZP_DatSkonc date, ZP_Obec bpchar, ZP_Stat bpchar, DatZmeny date, ZP_Pozn bpchar,
    TP_Obec bpchar, TP_Cast bpchar, TP_CisDomu integer, TP_Ulica bpchar, TP_CisOrien integer,
    TP_CisOrienZn bpchar, TP_CisByt bpchar, TP_PSC bpchar, TP_PCD bpchar, TP_Okres bpchar, TP_Stat bpchar,
    TP_Bez boolean, TP_Zahr boolean, Adopcia boolean, PoznI text
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
BEGIN
    IF NOT EXISTS (SELECT FROM VyradZP v WHERE v.RC1 = person_rc1 AND v.RC2 = person_rc2 AND v.ZP_PobytOd = ZP_PobytOd) THEN
        IF Silent IS FALSE THEN
            RAISE EXCEPTION USING ERRCODE = 'R2501',
                MESSAGE = format('Osoba s rodným číslom %s/%s v tabuľke nenájdená', trim(person_rc1), trim(person_rc2));
        END IF;
        RETURN;
    END IF;
    RETURN QUERY
        SELECT v.Priezv, v.Meno, v.Rodeny, v.TitulPred, v.TitulZa, v.DatNar, v.ZahrNar, v.StatNar,
               v.OkresNar, v.MiestoNar, v.DatUmr, v.MiestoUmr, v.Narodnost, v.Pohlavie, v.RodStav,
               v.Svojpravny, v.Trest, v.ObcanSR, v.COP, v.VydalOP, v.ManzRC1, v.ManzRC2, v.ManzPriezv,
               v.ManzMeno, v.ManzRodeny, v.ManzTitulPred, v.ManzTitulZa, v.DatZmRodStav, v.OtecRC1,
               v.OtecRC2, v.OtecPriezv, v.OtecMeno, v.OtecRodeny, v.OtecTitulPred, v.OtecTitulZa,
               v.MatkaRC1, v.MatkaRC2, v.MatkaPriezv, v.MatkaMeno, v.MatkaRodena, v.MatkaTitulPred,
               v.MatkaTitulZa, v.KodZastupca, v.Zastupca, v.ZP_PobytDo, v.ZP_DatSkonc, v.ZP_Obec, v.ZP_Stat,
               v.DatZmeny, v.ZP_Pozn, v.TP_Obec, v.TP_Cast, v.TP_CisDomu, v.TP_Ulica, v.TP_CisOrien,
               v.TP_CisOrienZn, v.TP_CisByt, v.TP_PSC, v.TP_PCD, v.TP_Okres, v.TP_Stat, v.TP_Bez, FALSE,
               v.Adopcia, v.PoznI
          FROM VyradZP v
         WHERE v.RC1 = person_rc1 AND v.RC2 = person_rc2 AND v.ZP_PobytOd = ZP_PobytOd;
END
$$;
