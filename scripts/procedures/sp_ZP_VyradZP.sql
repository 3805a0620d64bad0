-- Archives the residence abroad into VyradZP with DatSkonc as its end, copying the person (GetObcan)
-- and the residence with the permanent address (GetObcanZP); the live row stays for the caller to
-- delete. GetObcanZP refuses a person without a permanent residence (R2502) before one without a
-- residence abroad (R2503), so a caller that ends both archives this one first. StrataObc archives
-- ObcanSR as FALSE. No transaction and no handler of its own: a failure reaches the caller unchanged.
CREATE PROCEDURE sp_ZP_VyradZP(RC1 bpchar, RC2 bpchar, DatSkonc date, StrataObc boolean, Adopcia boolean)
    LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    p record; -- the person, as GetObcan gives it
    z record; -- the residence abroad, as GetObcanZP gives it
BEGIN
    SELECT * INTO p FROM GetObcan(RC1::bpchar, RC2::bpchar, FALSE::boolean);
    SELECT * INTO z FROM GetObcanZP(RC1::bpchar, RC2::bpchar, FALSE::boolean);
    CALL sp_RA_UPSERT_VyradZP(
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
        z.ZP_PobytOd::date, z.ZP_PobytDo::date, DatSkonc::date, z.ZP_Obec::bpchar, z.ZP_Stat::bpchar,
        z.TP_Obec::bpchar, z.TP_NazCObce::bpchar, z.TP_NazUlica::bpchar, z.TP_CisDomu::integer,
        z.TP_CisOrien::integer, z.TP_CisOrienZn::bpchar, z.TP_CisByt::bpchar, z.TP_PSC::bpchar,
        z.TP_PCD::bpchar, z.TP_Stat::bpchar, z.TP_Okres::bpchar, z.TP_Bez::boolean, p.DatZmeny::date,
        z.ZP_Pozn::bpchar, Adopcia::boolean, z.PoznI::text, NULL::bpchar, NULL::bpchar, NULL::date);
END
$$;
