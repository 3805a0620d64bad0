-- Direct archiving: the register application gives the person's values, the procedure reads one
-- residence row of the person from its table, writes the archive row and deletes the residence row.
-- A person without that residence is no failure: nothing is written and nothing is deleted.
--
-- The archive row is the one of the residence's key (the birth number and the residence's start date;
-- for the death record the birth number alone). The fields these procedures do not fill (ObcanSR
-- among them: the person's citizenship is not given) stay empty in a new row and unchanged in a found
-- one: the row goes through its archive upsert with the found row's own values in those fields, so
-- that every archive row is written in one place.
--
-- Trest is given as a truth value while the archive keeps a code 0..2 (0 no sentence, 1 a sentence,
-- 2 a particularly serious crime): TRUE is stored as 1, FALSE as 0, an empty value as empty. The
-- parameter takes no codes; a caller with code 2 writes the archive through its upsert.
--
-- Frame: no transaction of their own; the body is one block that leaves nothing of a failed call (an
-- archive row written before the deletion failed included) and raises the failure again unchanged.
-- Addresses come from v_Adresy, which reads the code lists through the link: when the code-list
-- dictionary cannot be reached the call fails and archives nothing.

-- The residence abroad (ZP) into VyradZP, ending on DatSkonc. The permanent residence fields of the
-- archive are not filled.
CREATE PROCEDURE sp_RA_VyradZP(
    RC1 bpchar, RC2 bpchar, Priezv bpchar, Meno bpchar, Rodeny bpchar, TitulPred bpchar, TitulZa bpchar,
    DatNar date, DatUmr date, MiestoUmr bpchar, ZahrNar boolean, StatNar bpchar, OkresNar bpchar,
    MiestoNar bpchar, Narodnost bpchar, Pohlavie bpchar, RodStav bpchar, Svojpravny boolean, Trest boolean,
    COP bpchar, VydalOP bpchar, ManzRC1 bpchar, ManzRC2 bpchar, ManzPriezv bpchar, ManzMeno bpchar,
    ManzRodeny bpchar, ManzTitulPred bpchar, ManzTitulZa bpchar, DatZmRodStav date, OtecRC1 bpchar,
    OtecRC2 bpchar, OtecPriezv bpchar, OtecMeno bpchar, OtecRodeny bpchar, OtecTitulPred bpchar,
    OtecTitulZa bpchar, MatkaRC1 bpchar, MatkaRC2 bpchar, MatkaPriezv bpchar, MatkaMeno bpchar,
    MatkaRodena bpchar, MatkaTitulPred bpchar, MatkaTitulZa bpchar, KodZastupca integer, Zastupca bpchar,
    DatSkonc date
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
    z ZP;      -- the residence abroad
    v VyradZP; -- its archive row as it stands, if there is one
BEGIN
    BEGIN
        SELECT * INTO z FROM ZP x WHERE x.RC1 = person_rc1 AND x.RC2 = person_rc2;
        IF NOT FOUND THEN
            RETURN;
        END IF;
        SELECT * INTO v FROM VyradZP x
         WHERE x.RC1 = person_rc1 AND x.RC2 = person_rc2 AND x.ZP_PobytOd = z.PobytOd;
        CALL sp_RA_UPSERT_VyradZP(
            RC1::bpchar, RC2::bpchar, Priezv::bpchar, Meno::bpchar, Rodeny::bpchar, TitulPred::bpchar,
            TitulZa::bpchar, DatNar::date, ZahrNar::boolean, StatNar::bpchar, OkresNar::bpchar,
            MiestoNar::bpchar, Narodnost::bpchar, Pohlavie::bpchar, RodStav::bpchar, DatUmr::date,
            MiestoUmr::bpchar, Svojpravny::boolean, (CASE Trest WHEN TRUE THEN 1 WHEN FALSE THEN 0 END)::integer,
            v.ObcanSR::boolean, COP::bpchar, VydalOP::bpchar, ManzRC1::bpchar, ManzRC2::bpchar,
            ManzPriezv::bpchar, ManzMeno::bpchar, ManzRodeny::bpchar, ManzTitulPred::bpchar,
            ManzTitulZa::bpchar, DatZmRodStav::date, OtecRC1::bpchar, OtecRC2::bpchar, OtecPriezv::bpchar,
            OtecMeno::bpchar, OtecRodeny::bpchar, OtecTitulPred::bpchar, OtecTitulZa::bpchar,
            MatkaRC1::bpchar, MatkaRC2::bpchar, MatkaPriezv::bpchar, MatkaMeno::bpchar, MatkaRodena::bpchar,
            MatkaTitulPred::bpchar, MatkaTitulZa::bpchar, KodZastupca::integer, Zastupca::bpchar,
            z.PobytOd::date, z.PobytDo::date, DatSkonc::date, z.Obec::bpchar, z.Stat::bpchar,
            v.TP_Obec::bpchar, v.TP_Cast::bpchar, v.TP_Ulica::bpchar, v.TP_CisDomu::integer,
            v.TP_CisOrien::integer, v.TP_CisOrienZn::bpchar, v.TP_CisByt::bpchar, v.TP_PSC::bpchar,
            v.TP_PCD::bpchar, v.TP_Stat::bpchar, v.TP_Okres::bpchar, v.TP_Bez::boolean, z.DatZmeny::date,
            z.Pozn::bpchar, v.Adopcia::boolean, v.PoznI::text, NULL::bpchar, NULL::bpchar, NULL::date);
        DELETE FROM ZP x WHERE x.RC1 = person_rc1 AND x.RC2 = person_rc2;
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;

-- The temporary residence (PP) with its address into VyradPP, ending on DatSkonc, with the permanent
-- address recorded on the PP row. The deletion's trigger refreshes the person's flags and removes a
-- person left without residence.
CREATE PROCEDURE sp_RA_VyradPP(
    RC1 bpchar, RC2 bpchar, Priezv bpchar, Meno bpchar, Rodeny bpchar, TitulPred bpchar, TitulZa bpchar,
    DatNar date, DatUmr date, MiestoUmr bpchar, ZahrNar boolean, StatNar bpchar, OkresNar bpchar,
    MiestoNar bpchar, Narodnost bpchar, Pohlavie bpchar, RodStav bpchar, Svojpravny boolean, Trest boolean,
    COP bpchar, VydalOP bpchar, ManzRC1 bpchar, ManzRC2 bpchar, ManzPriezv bpchar, ManzMeno bpchar,
    ManzRodeny bpchar, ManzTitulPred bpchar, ManzTitulZa bpchar, DatZmRodStav date, OtecRC1 bpchar,
    OtecRC2 bpchar, OtecPriezv bpchar, OtecMeno bpchar, OtecRodeny bpchar, OtecTitulPred bpchar,
    OtecTitulZa bpchar, MatkaRC1 bpchar, MatkaRC2 bpchar, MatkaPriezv bpchar, MatkaMeno bpchar,
    MatkaRodena bpchar, MatkaTitulPred bpchar, MatkaTitulZa bpchar, KodZastupca integer, Zastupca bpchar,
    DatSkonc date
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
    r record;  -- the temporary residence with its address
    v VyradPP; -- its archive row as it stands, if there is one
BEGIN
    BEGIN
        SELECT p.*, a.Obec, a.NazCObce, a.NazUlica, a.CisDomu, a.CisOrien, a.CisOrienZn, a.PSC, a.PCD
          INTO r
          FROM PP p LEFT JOIN v_Adresy a ON a.IdAdresa = p.IdAdresa
         WHERE p.RC1 = person_rc1 AND p.RC2 = person_rc2;
        IF NOT FOUND THEN
            RETURN;
        END IF;
        SELECT * INTO v FROM VyradPP x
         WHERE x.RC1 = person_rc1 AND x.RC2 = person_rc2 AND x.PP_DatPrihl = r.DatPrihl;
        CALL sp_RA_UPSERT_VyradPP(
            RC1::bpchar, RC2::bpchar, Priezv::bpchar, Meno::bpchar, Rodeny::bpchar, TitulPred::bpchar,
            TitulZa::bpchar, DatNar::date, ZahrNar::boolean, StatNar::bpchar, OkresNar::bpchar,
            MiestoNar::bpchar, Narodnost::bpchar, Pohlavie::bpchar, RodStav::bpchar, DatUmr::date,
            MiestoUmr::bpchar, Svojpravny::boolean, (CASE Trest WHEN TRUE THEN 1 WHEN FALSE THEN 0 END)::integer,
            v.ObcanSR::boolean, COP::bpchar, VydalOP::bpchar, ManzRC1::bpchar, ManzRC2::bpchar,
            ManzPriezv::bpchar, ManzMeno::bpchar, ManzRodeny::bpchar, ManzTitulPred::bpchar,
            ManzTitulZa::bpchar, DatZmRodStav::date, OtecRC1::bpchar, OtecRC2::bpchar, OtecPriezv::bpchar,
            OtecMeno::bpchar, OtecRodeny::bpchar, OtecTitulPred::bpchar, OtecTitulZa::bpchar,
            MatkaRC1::bpchar, MatkaRC2::bpchar, MatkaPriezv::bpchar, MatkaMeno::bpchar, MatkaRodena::bpchar,
            MatkaTitulPred::bpchar, MatkaTitulZa::bpchar, KodZastupca::integer, Zastupca::bpchar,
            r.DatPrihl::date, r.PP_Do::date, DatSkonc::date, left(r.Obec, 50)::bpchar,
            left(r.NazCObce, 40)::bpchar, left(r.NazUlica, 30)::bpchar, r.CisDomu::integer,
            r.CisOrien::integer, r.CisOrienZn::bpchar, r.CisByt::bpchar, v.PP_Okres::bpchar, r.PSC::bpchar,
            r.PCD::bpchar, r.TP_Obec::bpchar, r.TP_Cast::bpchar, r.TP_Ulica::bpchar, r.TP_CisDomu::bpchar,
            r.TP_CisOrien::bpchar, r.TP_CisByt::bpchar, r.TP_Okres::bpchar, r.TP_Stat::bpchar,
            r.TP_PSC::bpchar, r.TP_Zahr::boolean, r.DatZmeny::date, r.Pozn::bpchar, v.Adopcia::boolean,
            v.Suhlas::text, v.ZaznamO::text, v.PoznI::text, NULL::bpchar, NULL::bpchar, NULL::date);
        DELETE FROM PP x WHERE x.RC1 = person_rc1 AND x.RC2 = person_rc2;
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;

-- The permanent residence (TP) with its address into the death record (VyradUM), the date and place
-- of death among the given values. A residence without address (TP_Bez TRUE) is archived with the
-- office's municipality and no address details. The TP row cannot be deleted while a residence abroad
-- depends on it: that call fails, and leaves nothing.
CREATE PROCEDURE sp_RA_VyradUM(
    RC1 bpchar, RC2 bpchar, Priezv bpchar, Meno bpchar, Rodeny bpchar, TitulPred bpchar, TitulZa bpchar,
    DatNar date, DatUmr date, MiestoUmr bpchar, ZahrNar boolean, StatNar bpchar, OkresNar bpchar,
    MiestoNar bpchar, Narodnost bpchar, Pohlavie bpchar, RodStav bpchar, Svojpravny boolean, Trest boolean,
    COP bpchar, VydalOP bpchar, ManzRC1 bpchar, ManzRC2 bpchar, ManzPriezv bpchar, ManzMeno bpchar,
    ManzRodeny bpchar, ManzTitulPred bpchar, ManzTitulZa bpchar, DatZmRodStav date, OtecRC1 bpchar,
    OtecRC2 bpchar, OtecPriezv bpchar, OtecMeno bpchar, OtecRodeny bpchar, OtecTitulPred bpchar,
    OtecTitulZa bpchar, MatkaRC1 bpchar, MatkaRC2 bpchar, MatkaPriezv bpchar, MatkaMeno bpchar,
    MatkaRodena bpchar, MatkaTitulPred bpchar, MatkaTitulZa bpchar, KodZastupca integer, Zastupca bpchar
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
    r record;  -- the permanent residence, its address only where it has one of its own
    v VyradUM; -- the death record as it stands, if there is one
BEGIN
    BEGIN
        SELECT t.*, coalesce(t.TP_Bez, FALSE) AS bez,
               CASE WHEN t.TP_Bez THEN OcU_Obec() ELSE a.Obec END AS Obec,
               CASE WHEN t.TP_Bez THEN NULL ELSE a.NazCObce END AS NazCObce,
               CASE WHEN t.TP_Bez THEN NULL ELSE a.NazUlica END AS NazUlica,
               CASE WHEN t.TP_Bez THEN NULL ELSE a.CisDomu END AS CisDomu,
               CASE WHEN t.TP_Bez THEN NULL ELSE a.CisOrien END AS CisOrien,
               CASE WHEN t.TP_Bez THEN NULL ELSE a.CisOrienZn END AS CisOrienZn,
               CASE WHEN t.TP_Bez THEN NULL ELSE t.CisByt END AS Byt,
               CASE WHEN t.TP_Bez THEN NULL ELSE a.PSC END AS PSC,
               CASE WHEN t.TP_Bez THEN NULL ELSE a.PCD END AS PCD
          INTO r
          FROM TP t LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa
         WHERE t.RC1 = person_rc1 AND t.RC2 = person_rc2;
        IF NOT FOUND THEN
            RETURN;
        END IF;
        SELECT * INTO v FROM VyradUM x WHERE x.RC1 = person_rc1 AND x.RC2 = person_rc2;
        CALL sp_RA_UPSERT_VyradUM(
            RC1::bpchar, RC2::bpchar, Priezv::bpchar, Meno::bpchar, Rodeny::bpchar, TitulPred::bpchar,
            TitulZa::bpchar, DatNar::date, ZahrNar::boolean, StatNar::bpchar, OkresNar::bpchar,
            MiestoNar::bpchar, Narodnost::bpchar, Pohlavie::bpchar, RodStav::bpchar, DatUmr::date,
            MiestoUmr::bpchar, Svojpravny::boolean, (CASE Trest WHEN TRUE THEN 1 WHEN FALSE THEN 0 END)::integer,
            v.ObcanSR::boolean, COP::bpchar, VydalOP::bpchar, ManzRC1::bpchar, ManzRC2::bpchar,
            ManzPriezv::bpchar, ManzMeno::bpchar, ManzRodeny::bpchar, ManzTitulPred::bpchar,
            ManzTitulZa::bpchar, DatZmRodStav::date, OtecRC1::bpchar, OtecRC2::bpchar, OtecPriezv::bpchar,
            OtecMeno::bpchar, OtecRodeny::bpchar, OtecTitulPred::bpchar, OtecTitulZa::bpchar,
            MatkaRC1::bpchar, MatkaRC2::bpchar, MatkaPriezv::bpchar, MatkaMeno::bpchar, MatkaRodena::bpchar,
            MatkaTitulPred::bpchar, MatkaTitulZa::bpchar, KodZastupca::integer, Zastupca::bpchar,
            r.DatPrihl::date, r.bez::boolean, left(r.Obec, 50)::bpchar, left(r.NazCObce, 40)::bpchar,
            left(r.NazUlica, 30)::bpchar, r.CisDomu::integer, r.CisOrien::integer, r.CisOrienZn::bpchar,
            r.Byt::bpchar, v.TP_Okres::bpchar, r.PSC::bpchar, r.PCD::bpchar, r.PrveTP::boolean,
            v.PrveTPIdx::integer, r.PrTP_Obec::bpchar, r.PrTP_Cast::bpchar, r.PrTP_Ulica::bpchar,
            r.PrTP_CisDomu::bpchar, r.PrTP_CisOrien::bpchar, r.PrTP_CisByt::bpchar, r.PrTP_Okres::bpchar,
            r.PrTP_Stat::bpchar, r.PrTP_PSC::bpchar, r.PrTP_Zahr::boolean, r.DatZmeny::date, r.Pozn::bpchar,
            r.Vzdel::integer, r.Dovod::integer, r.PorCis::integer, v.Adopcia::boolean, v.Suhlas::text,
            v.ZaznamO::text, v.PoznI::text, v.NevoliEP::boolean, NULL::bpchar, NULL::bpchar);
        DELETE FROM TP x WHERE x.RC1 = person_rc1 AND x.RC2 = person_rc2;
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;
