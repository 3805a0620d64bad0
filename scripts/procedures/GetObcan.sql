-- The lookups of a person and of the person's permanent, temporary and abroad residence: one row, or
-- none. A birth number that is not found gives no row, and with Silent FALSE (a NULL Silent counts as
-- silent) the numbered refusal "Osoba s rodným číslom <RC1>/<RC2> ..." (SQLSTATE R2501 to R2503), which
-- stops an archiving caller. The residence lookups read the address through v_Adresy, which reads the
-- code lists through the link: when the code-list dictionary cannot be reached they fail with the
-- link's error rather than give empty names.

-- The permanent residence. Its address columns hold the address only for a residence with an address of
-- its own (TP_Bez FALSE); a TP_Bez TRUE or NULL gives the office's municipality and district (AktObec,
-- AktOkres) and NULL for the rest. The state is always "Slovenská republika".
CREATE FUNCTION GetObcanTP(RC1 bpchar, RC2 bpchar, Silent boolean) RETURNS TABLE (
    TP_Je boolean, TP_IdAdresa smallint, TP_Bez boolean, TP_Obec bpchar, TP_NazCObce bpchar,
    TP_CisDomu integer, TP_NazUlica bpchar, TP_CisOrien integer, TP_CisOrienZn bpchar, TP_CisByt bpchar,
    TP_PCD bpchar, TP_PSC bpchar, TP_Okres bpchar, TP_DatPrihl date, TP_Stat bpchar, TP_Zahr boolean,
    PrveTP boolean, PrveTPIdx smallint, PrTP_Obec bpchar, PrTP_Cast bpchar, PrTP_Ulica bpchar,
    PrTP_CisDomu bpchar, PrTP_CisOrien bpchar, PrTP_CisByt bpchar, PrTP_Okres bpchar, PrTP_Stat bpchar,
    PrTP_PSC bpchar, PrTP_Zahr boolean, TP_Pozn bpchar, Vzdel smallint, Dovod smallint, PorCis integer,
    Suhlas text, ZaznamO text, PoznI text, NevoliEP boolean
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
BEGIN
    IF NOT EXISTS (SELECT FROM TP t WHERE t.RC1 = person_rc1 AND t.RC2 = person_rc2) THEN
        IF Silent IS FALSE THEN
            RAISE EXCEPTION USING ERRCODE = 'R2502',
                MESSAGE = format('Osoba s rodným číslom %s/%s nie je prihlásená na trvalý pobyt v obci', trim(person_rc1), trim(person_rc2));
        END IF;
        RETURN;
    END IF;
    RETURN QUERY
        SELECT TRUE, t.IdAdresa, t.TP_Bez,
               left(CASE WHEN t.TP_Bez IS FALSE THEN a.Obec ELSE AktObec() END, 50)::bpchar,
               CASE WHEN t.TP_Bez IS FALSE THEN left(a.NazCObce, 40)::bpchar END,
               CASE WHEN t.TP_Bez IS FALSE THEN a.CisDomu END,
               CASE WHEN t.TP_Bez IS FALSE THEN left(a.NazUlica, 30)::bpchar END,
               CASE WHEN t.TP_Bez IS FALSE THEN a.CisOrien END,
               CASE WHEN t.TP_Bez IS FALSE THEN left(a.CisOrienZn, 1)::bpchar END,
               CASE WHEN t.TP_Bez IS FALSE THEN t.CisByt END,
               CASE WHEN t.TP_Bez IS FALSE THEN left(a.PCD, 10)::bpchar END,
               CASE WHEN t.TP_Bez IS FALSE THEN left(a.PSC, 6)::bpchar END,
               left(CASE WHEN t.TP_Bez IS FALSE THEN a.Okres ELSE AktOkres() END, 24)::bpchar,
               t.DatPrihl, 'Slovenská republika'::bpchar, FALSE,
               t.PrveTP, t.PrveTPIdx, t.PrTP_Obec, t.PrTP_Cast, t.PrTP_Ulica, t.PrTP_CisDomu, t.PrTP_CisOrien, t.PrTP_CisByt, t.PrTP_Okres, t.PrTP_Stat, t.PrTP_PSC, t.PrTP_Zahr,
               t.Pozn, t.Vzdel, t.Dovod, t.PorCis, t.Suhlas, t.ZaznamO, t.PoznI, t.NevoliEP
          FROM TP t LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa
         WHERE t.RC1 = person_rc1 AND t.RC2 = person_rc2;
END
$$;

-- The temporary residence with its address, and the permanent address recorded on it (TP_*; TP_Je
-- tells whether the person has a permanent residence here: TRUE, else NULL). PP_IdAdresa is an
-- Integer like PP.IdAdresa.
CREATE FUNCTION GetObcanPP(RC1 bpchar, RC2 bpchar, Silent boolean) RETURNS TABLE (
    PP_Je boolean, PP_IdAdresa integer, PP_Obec bpchar, PP_NazCObce bpchar, PP_CisDomu integer,
    PP_NazUlica bpchar, PP_CisOrien integer, PP_CisOrienZn bpchar, PP_CisByt bpchar, PP_PCD bpchar,
    PP_PSC bpchar, PP_Okres bpchar, PP_DatPrihl date, PP_Do date, TP_Je boolean, TP_Obec bpchar,
    TP_NazCObce bpchar, TP_CisDomu bpchar, TP_NazUlica bpchar, TP_CisOrienAll bpchar, TP_CisByt bpchar,
    TP_PSC bpchar, TP_Okres bpchar, TP_Stat bpchar, TP_Zahr boolean, PP_Pozn bpchar, Suhlas text,
    ZaznamO text, PoznI text
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
    has_tp boolean;
BEGIN
    has_tp := EXISTS (SELECT FROM TP t WHERE t.RC1 = person_rc1 AND t.RC2 = person_rc2);
    IF NOT EXISTS (SELECT FROM PP p WHERE p.RC1 = person_rc1 AND p.RC2 = person_rc2) THEN
        IF Silent IS FALSE THEN
            RAISE EXCEPTION USING ERRCODE = 'R2502',
                MESSAGE = format('Osoba s rodným číslom %s/%s nie je prihlásená na prechodný pobyt v obci', trim(person_rc1), trim(person_rc2));
        END IF;
        RETURN;
    END IF;
    RETURN QUERY
        SELECT TRUE, p.IdAdresa, left(a.Obec, 50)::bpchar, left(a.NazCObce, 40)::bpchar, a.CisDomu,
               left(a.NazUlica, 30)::bpchar, a.CisOrien, left(a.CisOrienZn, 1)::bpchar, p.CisByt,
               left(a.PCD, 10)::bpchar, left(a.PSC, 6)::bpchar, left(a.Okres, 30)::bpchar, p.DatPrihl, p.PP_Do,
               CASE WHEN has_tp THEN TRUE END,
               p.TP_Obec, p.TP_Cast, p.TP_CisDomu, p.TP_Ulica, p.TP_CisOrien, p.TP_CisByt, p.TP_PSC, p.TP_Okres,
               p.TP_Stat, p.TP_Zahr, p.Pozn, p.Suhlas, p.ZaznamO, p.PoznI
          FROM PP p LEFT JOIN v_Adresy a ON a.IdAdresa = p.IdAdresa
         WHERE p.RC1 = person_rc1 AND p.RC2 = person_rc2;
END
$$;

-- The residence abroad with the person's permanent residence here: refused first for a person
-- without a permanent residence (R2502), then for one without a residence abroad (R2503). Here only a
-- TP_Bez TRUE counts as without address: the office's municipality (OcU_Obec) and NULL address parts;
-- the district is the address's in both cases.
CREATE FUNCTION GetObcanZP(RC1 bpchar, RC2 bpchar, Silent boolean) RETURNS TABLE (
    TP_Je boolean, ZP_Je boolean, ZP_Obec bpchar, ZP_Stat bpchar, ZP_PobytOd date, ZP_PobytDo date,
    ZP_Pozn bpchar, TP_Obec bpchar, TP_NazCObce bpchar, TP_CisDomu integer, TP_NazUlica bpchar,
    TP_CisOrien integer, TP_CisOrienZn bpchar, TP_CisByt bpchar, TP_PSC bpchar, TP_PCD bpchar,
    TP_Okres bpchar, TP_Stat bpchar, TP_Bez boolean, TP_Zahr boolean, PoznI text
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
BEGIN
    IF NOT EXISTS (SELECT FROM TP t WHERE t.RC1 = person_rc1 AND t.RC2 = person_rc2) THEN
        IF Silent IS FALSE THEN
            RAISE EXCEPTION USING ERRCODE = 'R2502',
                MESSAGE = format('Osoba s rodným číslom %s/%s nie je prihlásená na trvalý pobyt v obci', trim(person_rc1), trim(person_rc2));
        END IF;
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT FROM ZP z WHERE z.RC1 = person_rc1 AND z.RC2 = person_rc2) THEN
        IF Silent IS FALSE THEN
            RAISE EXCEPTION USING ERRCODE = 'R2503',
                MESSAGE = format('Osoba s rodným číslom %s/%s nemá ohlásený prechodný pobyt v zahraničí', trim(person_rc1), trim(person_rc2));
        END IF;
        RETURN;
    END IF;
    RETURN QUERY
        SELECT TRUE, TRUE, z.Obec, z.Stat, z.PobytOd, z.PobytDo, z.Pozn,
               left(CASE WHEN t.TP_Bez IS TRUE THEN OcU_Obec() ELSE a.Obec END, 50)::bpchar,
               CASE WHEN t.TP_Bez IS NOT TRUE THEN left(a.NazCObce, 40)::bpchar END,
               CASE WHEN t.TP_Bez IS NOT TRUE THEN a.CisDomu END,
               CASE WHEN t.TP_Bez IS NOT TRUE THEN left(a.NazUlica, 30)::bpchar END,
               CASE WHEN t.TP_Bez IS NOT TRUE THEN a.CisOrien END,
               CASE WHEN t.TP_Bez IS NOT TRUE THEN left(a.CisOrienZn, 1)::bpchar END,
               CASE WHEN t.TP_Bez IS NOT TRUE THEN t.CisByt END,
               CASE WHEN t.TP_Bez IS NOT TRUE THEN left(a.PSC, 6)::bpchar END,
               CASE WHEN t.TP_Bez IS NOT TRUE THEN left(a.PCD, 10)::bpchar END,
               left(a.Okres, 30)::bpchar, 'Slovenská republika'::bpchar, t.TP_Bez, FALSE, z.PoznI
          FROM ZP z
          LEFT JOIN TP t ON t.RC1 = z.RC1 AND t.RC2 = z.RC2
          LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa
         WHERE z.RC1 = person_rc1 AND z.RC2 = person_rc2;
END
$$;

-- The person: every Osoby column but the birth number and the residence flags. Zastupca (the legal
-- representative) is computed for KodZastupca 1 (the father) and 2 (the mother) by udf_Zastupca, which
-- reads the parent's address through the link; otherwise it is the stored text.
CREATE FUNCTION GetObcan(RC1 bpchar, RC2 bpchar, Silent boolean) RETURNS TABLE (
    Priezv bpchar, Meno bpchar, Rodeny bpchar, TitulPred bpchar, TitulZa bpchar, DatNar date,
    ZahrNar boolean, StatNar bpchar, OkresNar bpchar, MiestoNar bpchar, DatUmr date, MiestoUmr bpchar,
    Narodnost bpchar, Pohlavie bpchar, RodStav bpchar, ObcanSR boolean, ObcanEU boolean, StatObc bpchar,
    Svojpravny boolean, Trest smallint, COP bpchar, VydalOP bpchar, ManzRC1 bpchar, ManzRC2 bpchar,
    ManzPriezv bpchar, ManzMeno bpchar, ManzRodeny bpchar, ManzTitulPred bpchar, ManzTitulZa bpchar,
    DatZmRodStav date, OtecRC1 bpchar, OtecRC2 bpchar, OtecPriezv bpchar, OtecMeno bpchar,
    OtecRodeny bpchar, OtecTitulPred bpchar, OtecTitulZa bpchar, MatkaRC1 bpchar, MatkaRC2 bpchar,
    MatkaPriezv bpchar, MatkaMeno bpchar, MatkaRodena bpchar, MatkaTitulPred bpchar, MatkaTitulZa bpchar,
    KodZastupca smallint, Zastupca bpchar, DatZmeny date
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
BEGIN
    IF NOT EXISTS (SELECT FROM Osoby o WHERE o.RC1 = person_rc1 AND o.RC2 = person_rc2) THEN
        IF Silent IS FALSE THEN
            RAISE EXCEPTION USING ERRCODE = 'R2501',
                MESSAGE = format('Osoba s rodným číslom %s/%s v databáze nenájdená', trim(person_rc1), trim(person_rc2));
        END IF;
        RETURN;
    END IF;
    RETURN QUERY
        SELECT o.Priezv, o.Meno, o.Rodeny, o.TitulPred, o.TitulZa, o.DatNar, o.ZahrNar, o.StatNar,
               o.OkresNar, o.MiestoNar, o.DatUmr, o.MiestoUmr, o.Narodnost, o.Pohlavie, o.RodStav,
               o.ObcanSR, o.ObcanEU, o.StatObc, o.Svojpravny, o.Trest, o.COP, o.VydalOP, o.ManzRC1,
               o.ManzRC2, o.ManzPriezv, o.ManzMeno, o.ManzRodeny, o.ManzTitulPred, o.ManzTitulZa,
               o.DatZmRodStav, o.OtecRC1, o.OtecRC2, o.OtecPriezv, o.OtecMeno, o.OtecRodeny,
               o.OtecTitulPred, o.OtecTitulZa, o.MatkaRC1, o.MatkaRC2, o.MatkaPriezv, o.MatkaMeno,
               o.MatkaRodena, o.MatkaTitulPred, o.MatkaTitulZa, o.KodZastupca,
               left(CASE o.KodZastupca
                   WHEN 1 THEN udf_Zastupca(o.OtecRC1::bpchar, o.OtecRC2::bpchar)
                   WHEN 2 THEN udf_Zastupca(o.MatkaRC1::bpchar, o.MatkaRC2::bpchar)
                   ELSE o.Zastupca
               END, 100)::bpchar,
               o.DatZmeny
          FROM Osoby o
         WHERE o.RC1 = person_rc1 AND o.RC2 = person_rc2;
    IF NOT FOUND THEN
        -- Another transaction deleted the person after the count: the caller was told the person
        -- exists, so it gets one row, with every column NULL.
        RETURN NEXT;
    END IF;
END
$$;
