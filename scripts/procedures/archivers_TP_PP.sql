-- The archivers of a permanent and of a temporary residence. They copy the person (GetObcan) and the
-- residence (GetObcanTP, GetObcanPP) into the archive through its upsert and leave the live row in place
-- for the caller to delete or overwrite. Neither opens a transaction or handles a failure: a lookup's
-- refusal (R2501 no person, R2502 no such residence), an archive table's check or any other error
-- reaches the caller unchanged, and the caller's frame undoes the call. The addresses come from
-- v_Adresy, which reads the code lists through the link: when the code-list dictionary cannot be
-- reached the call fails with the link's error, and nothing is archived with empty names.

-- Archives the permanent residence into VyradTP with its successor address (NvTP_*, the new permanent
-- residence, given as text), the departure data and DatSkonc as its end. StrataObc (loss of state
-- citizenship) archives ObcanSR as FALSE; Osoby is not changed. With SetPorCis_Odst the departure gets
-- the next migration-report number of the year of DatSkonc (Get_New_Stahov_PorCis, which holds the
-- year's lock until the caller's transaction ends), otherwise PorCis_Odst as given.
CREATE PROCEDURE sp_TP_VyradTP(
    RC1 bpchar, RC2 bpchar, NvTP_Obec bpchar, NvTP_Cast bpchar, NvTP_Ulica bpchar, NvTP_CisDomu bpchar,
    NvTP_CisOrien bpchar, NvTP_CisByt bpchar, NvTP_Okres bpchar, NvTP_Stat bpchar, NvTP_PSC bpchar,
    NvTP_Zahr boolean, Vzdel_Odst integer, Dovod_Odst integer, SetPorCis_Odst boolean, PorCis_Odst integer,
    DatSkonc date, StrataObc boolean, Adopcia boolean
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    p record; -- the person, as GetObcan gives it
    t record; -- the permanent residence, as GetObcanTP gives it
    departure_number integer := PorCis_Odst;
BEGIN
    SELECT * INTO p FROM GetObcan(RC1::bpchar, RC2::bpchar, FALSE::boolean);
    SELECT * INTO t FROM GetObcanTP(RC1::bpchar, RC2::bpchar, FALSE::boolean);
    IF SetPorCis_Odst THEN
        departure_number := Get_New_Stahov_PorCis(DatSkonc::date);
    END IF;
    CALL sp_RA_UPSERT_VyradTP(
        RC1::bpchar, RC2::bpchar, p.Priezv::bpchar, p.Meno::bpchar, p.Rodeny::bpchar, p.TitulPred::bpchar,
        p.TitulZa::bpchar, p.DatNar::date, p.ZahrNar::boolean, p.StatNar::bpchar, p.OkresNar::bpchar,
        p.MiestoNar::bpchar, p.Narodnost::bpchar, p.Pohlavie::bpchar, p.RodStav::bpchar, p.DatUmr::date,
        p.MiestoUmr::bpchar, p.Svojpravny::boolean, p.Trest::integer,
        CASE WHEN StrataObc THEN FALSE ELSE p.ObcanSR END::boolean, p.COP::bpchar, p.VydalOP::bpchar,
        p.ManzRC1::bpchar, p.ManzRC2::bpchar, p.ManzPriezv::bpchar, p.ManzMeno::bpchar,
        p.ManzRodeny::bpchar, p.ManzTitulPred::bpchar, p.ManzTitulZa::bpchar, p.DatZmRodStav::date,
        p.OtecRC1::bpchar, p.OtecRC2::bpchar, p.OtecPriezv::bpchar, p.OtecMeno::bpchar,
        p.OtecRodeny::bpchar, p.OtecTitulPred::bpchar, p.OtecTitulZa::bpchar, p.MatkaRC1::bpchar,
        p.MatkaRC2::bpchar, p.MatkaPriezv::bpchar, p.MatkaMeno::bpchar, p.MatkaRodena::bpchar,
        p.MatkaTitulPred::bpchar, p.MatkaTitulZa::bpchar, p.KodZastupca::integer, p.Zastupca::bpchar,
        t.TP_DatPrihl::date, DatSkonc::date, t.TP_Bez::boolean, t.TP_Obec::bpchar, t.TP_NazCObce::bpchar,
        t.TP_NazUlica::bpchar, t.TP_CisDomu::integer, t.TP_CisOrien::integer, t.TP_CisOrienZn::bpchar,
        t.TP_CisByt::bpchar, t.TP_Okres::bpchar, t.TP_PSC::bpchar, t.TP_PCD::bpchar, t.PrveTP::boolean,
        t.PrveTPIdx::integer, t.PrTP_Obec::bpchar, t.PrTP_Cast::bpchar, t.PrTP_Ulica::bpchar,
        t.PrTP_CisDomu::bpchar, t.PrTP_CisOrien::bpchar, t.PrTP_CisByt::bpchar, t.PrTP_Okres::bpchar,
        t.PrTP_Stat::bpchar, t.PrTP_PSC::bpchar, t.PrTP_Zahr::boolean, NvTP_Obec::bpchar, NvTP_Cast::bpchar,
        NvTP_Ulica::bpchar, NvTP_CisDomu::bpchar, NvTP_CisOrien::bpchar, NvTP_CisByt::bpchar,
        NvTP_Okres::bpchar, NvTP_Stat::bpchar, NvTP_PSC::bpchar, NvTP_Zahr::boolean, p.DatZmeny::date,
        t.TP_Pozn::bpchar, t.Vzdel::integer, t.Dovod::integer, t.PorCis::integer, Vzdel_Odst::integer,
        Dovod_Odst::integer, departure_number::integer, Adopcia::boolean, t.Suhlas::text, t.ZaznamO::text,
        t.PoznI::text, t.NevoliEP::boolean, NULL::bpchar, NULL::bpchar, NULL::date);
END
$$;

-- Archives the temporary residence into VyradPP. Its end: the residence's own PP_Do when that is
-- already past and AjNepl is not TRUE (a period that ran out ends on its last day), else Datum (also
-- when PP_Do is empty). StrataObc archives ObcanSR as FALSE.
CREATE PROCEDURE sp_PP_VyradPP(RC1 bpchar, RC2 bpchar, Datum date, AjNepl boolean, StrataObc boolean, Adopcia boolean)
    LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    p record; -- the person, as GetObcan gives it
    r record; -- the temporary residence, as GetObcanPP gives it
    end_date date;
BEGIN
    SELECT * INTO p FROM GetObcan(RC1::bpchar, RC2::bpchar, FALSE::boolean);
    SELECT * INTO r FROM GetObcanPP(RC1::bpchar, RC2::bpchar, FALSE::boolean);
    end_date := CASE WHEN AjNepl IS NOT TRUE AND r.PP_Do < current_date THEN r.PP_Do ELSE Datum END;
    CALL sp_RA_UPSERT_VyradPP(
        RC1::bpchar, RC2::bpchar, p.Priezv::bpchar, p.Meno::bpchar, p.Rodeny::bpchar, p.TitulPred::bpchar,
        p.TitulZa::bpchar, p.DatNar::date, p.ZahrNar::boolean, p.StatNar::bpchar, p.OkresNar::bpchar,
        p.MiestoNar::bpchar, p.Narodnost::bpchar, p.Pohlavie::bpchar, p.RodStav::bpchar, p.DatUmr::date,
        p.MiestoUmr::bpchar, p.Svojpravny::boolean, p.Trest::integer,
        CASE WHEN StrataObc THEN FALSE ELSE p.ObcanSR END::boolean, p.COP::bpchar, p.VydalOP::bpchar,
        p.ManzRC1::bpchar, p.ManzRC2::bpchar, p.ManzPriezv::bpchar, p.ManzMeno::bpchar,
        p.ManzRodeny::bpchar, p.ManzTitulPred::bpchar, p.ManzTitulZa::bpchar, p.DatZmRodStav::date,
        p.OtecRC1::bpchar, p.OtecRC2::bpchar, p.OtecPriezv::bpchar, p.OtecMeno::bpchar,
        p.OtecRodeny::bpchar, p.OtecTitulPred::bpchar, p.OtecTitulZa::bpchar, p.MatkaRC1::bpchar,
        p.MatkaRC2::bpchar, p.MatkaPriezv::bpchar, p.MatkaMeno::bpchar, p.MatkaRodena::bpchar,
        p.MatkaTitulPred::bpchar, p.MatkaTitulZa::bpchar, p.KodZastupca::integer, p.Zastupca::bpchar,
        r.PP_DatPrihl::date, r.PP_Do::date, end_date::date, r.PP_Obec::bpchar, r.PP_NazCObce::bpchar,
        r.PP_NazUlica::bpchar, r.PP_CisDomu::integer, r.PP_CisOrien::integer, r.PP_CisOrienZn::bpchar,
        r.PP_CisByt::bpchar, r.PP_Okres::bpchar, r.PP_PSC::bpchar, r.PP_PCD::bpchar, r.TP_Obec::bpchar,
        r.TP_NazCObce::bpchar, r.TP_NazUlica::bpchar, r.TP_CisDomu::bpchar,
        left(r.TP_CisOrienAll, 5)::bpchar, r.TP_CisByt::bpchar, r.TP_Okres::bpchar, r.TP_Stat::bpchar,
        r.TP_PSC::bpchar, r.TP_Zahr::boolean, p.DatZmeny::date, r.PP_Pozn::bpchar, Adopcia::boolean,
        r.Suhlas::text, r.ZaznamO::text, r.PoznI::text, NULL::bpchar, NULL::bpchar, NULL::date);
END
$$;
