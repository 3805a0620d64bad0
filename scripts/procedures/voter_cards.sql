-- Voter cards (VPreukaz): issuing one from the person's record, and writing or correcting one.

-- Issues a voter card for the person and the election (DruhVolby, DatumVolby), filled from the
-- person's record: a citizen (ObcanSR TRUE) from the permanent residence, anybody else from the
-- foreigner's residence. The address comes from v_Adresy; a residence without address (TP_Bez TRUE or
-- empty) gives the municipality and district of the register's municipality code and no other address
-- values. The district number is the address's, 0 when it has none. Issuing a card again for the same
-- person and election replaces the earlier one.
--
-- Refusals (R2502): a citizen whose permanent-residence flag is not TRUE ("... nie je prihlásená na
-- trvalý pobyt v obci"), anybody else whose foreigner flag is not TRUE ("... nie je evidovaná v
-- evidencii cudzincov"). An empty flag counts as FALSE, so a birth number that Osoby does not hold
-- is refused as a non-citizen without a foreigner's residence, and no card is issued for it.
--
-- Re-raising frame: no transaction of its own; a failure leaves nothing of the call and goes on to the
-- caller unchanged.
CREATE PROCEDURE sp_VPreukaz(
    RC1 bpchar, RC2 bpchar, DruhVolby integer, DatumVolby date, CisloPreukazu bpchar, DatumVydania date
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
    p record;              -- the person
    r record;              -- the residence
    a record;              -- its address
    with_address boolean;  -- a residence with an address of its own
BEGIN
    BEGIN
        SELECT o.Priezv, o.Meno, o.Rodeny, o.TitulPred, o.TitulZa, o.DatNar, o.ObcanSR, o.TP, o.cTP
          INTO p
          FROM Osoby o
         WHERE o.RC1 = person_rc1 AND o.RC2 = person_rc2;
        IF p.ObcanSR THEN
            IF p.TP IS NOT TRUE THEN
                RAISE EXCEPTION USING ERRCODE = 'R2502',
                    MESSAGE = format('Osoba s rodným číslom %s/%s nie je prihlásená na trvalý pobyt v obci',
                                     trim(person_rc1), trim(person_rc2));
            END IF;
            SELECT t.TP_Bez, t.CisByt, t.IdAdresa INTO r FROM TP t WHERE t.RC1 = person_rc1 AND t.RC2 = person_rc2;
        ELSE
            IF p.cTP IS NOT TRUE THEN
                RAISE EXCEPTION USING ERRCODE = 'R2502',
                    MESSAGE = format('Osoba s rodným číslom %s/%s nie je evidovaná v evidencii cudzincov',
                                     trim(person_rc1), trim(person_rc2));
            END IF;
            SELECT c.TP_Bez, c.CisByt, c.IdAdresa INTO r FROM cTP c WHERE c.RC1 = person_rc1 AND c.RC2 = person_rc2;
        END IF;
        SELECT * INTO a FROM v_Adresy x WHERE x.IdAdresa = r.IdAdresa;
        with_address := r.TP_Bez IS FALSE;
        CALL sp_UPSERT_VPreukaz(
            RC1::bpchar, RC2::bpchar, p.Priezv::bpchar, p.Meno::bpchar, p.Rodeny::bpchar, p.TitulPred::bpchar,
            p.TitulZa::bpchar, p.DatNar::date, p.ObcanSR::boolean, r.TP_Bez::boolean,
            left(CASE WHEN with_address THEN a.Obec ELSE AktObec() END, 50)::bpchar,
            (CASE WHEN with_address THEN left(a.NazCObce, 40) END)::bpchar,
            (CASE WHEN with_address THEN a.CisDomu END)::integer,
            (CASE WHEN with_address THEN left(a.NazUlica, 30) END)::bpchar,
            (CASE WHEN with_address THEN a.CisOrien END)::integer,
            (CASE WHEN with_address THEN a.CisOrienZn END)::bpchar,
            (CASE WHEN with_address THEN r.CisByt END)::bpchar,
            (CASE WHEN with_address THEN a.PCD END)::bpchar,
            (CASE WHEN with_address THEN a.PSC END)::bpchar,
            left(CASE WHEN with_address THEN a.Okres ELSE AktOkres() END, 30)::bpchar,
            coalesce(a.Okrsok, 0)::integer, DatumVolby::date, DruhVolby::integer, CisloPreukazu::bpchar,
            DatumVydania::date, RC1::bpchar, RC2::bpchar, DatumVolby::date, DruhVolby::integer);
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;

-- Writes one voter card: the card stored under RC1_Orig, RC2_Orig, DruhVolby_Orig and DatumVolby_Orig
-- gets all 25 values, its key included (a correction may move the card to another person, kind or
-- date); without such a card, or when any of the four is empty, one card is inserted, which the key of
-- VPreukaz refuses (23505) when the person already has a card for that election. No handler.
CREATE PROCEDURE sp_UPSERT_VPreukaz(
    RC1 bpchar, RC2 bpchar, Priezv bpchar, Meno bpchar, Rodeny bpchar, TitulPred bpchar, TitulZa bpchar,
    DatNar date, ObcanSR boolean, TP_Bez boolean, TP_Obec bpchar, TP_Cast bpchar, TP_CisDomu integer,
    TP_Ulica bpchar, TP_CisOrien integer, TP_CisOrienZn bpchar, TP_CisByt bpchar, TP_PCD bpchar,
    TP_PSC bpchar, TP_Okres bpchar, Okrsok integer, DatumVolby date, DruhVolby integer,
    CisloPreukazu bpchar, DatumVydania date, RC1_Orig bpchar, RC2_Orig bpchar, DatumVolby_Orig date,
    DruhVolby_Orig integer
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    stored_rc1 char(6) := RC1_Orig;
    stored_rc2 char(4) := RC2_Orig;
    stored_kind smallint := DruhVolby_Orig;
BEGIN
    UPDATE VPreukaz v
       SET RC1 = RC1, RC2 = RC2, Priezv = Priezv, Meno = Meno, Rodeny = Rodeny, TitulPred = TitulPred,
           TitulZa = TitulZa, DatNar = DatNar, ObcanSR = ObcanSR, TP_Bez = TP_Bez, TP_Obec = TP_Obec,
           TP_Cast = TP_Cast, TP_CisDomu = TP_CisDomu, TP_Ulica = TP_Ulica, TP_CisOrien = TP_CisOrien,
           TP_CisOrienZn = TP_CisOrienZn, TP_CisByt = TP_CisByt, TP_PCD = TP_PCD, TP_PSC = TP_PSC,
           TP_Okres = TP_Okres, Okrsok = Okrsok, DatumVolby = DatumVolby, DruhVolby = DruhVolby,
           CisloPreukazu = CisloPreukazu, DatumVydania = DatumVydania
     WHERE v.RC1 = stored_rc1 AND v.RC2 = stored_rc2 AND v.DruhVolby = stored_kind
       AND v.DatumVolby = DatumVolby_Orig;
    IF NOT FOUND THEN
        INSERT INTO VPreukaz (
            RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ObcanSR, TP_Bez, TP_Obec, TP_Cast,
            TP_CisDomu, TP_Ulica, TP_CisOrien, TP_CisOrienZn, TP_CisByt, TP_PCD, TP_PSC, TP_Okres, Okrsok,
            DatumVolby, DruhVolby, CisloPreukazu, DatumVydania)
        VALUES (
            RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ObcanSR, TP_Bez, TP_Obec, TP_Cast,
            TP_CisDomu, TP_Ulica, TP_CisOrien, TP_CisOrienZn, TP_CisByt, TP_PCD, TP_PSC, TP_Okres, Okrsok,
            DatumVolby, DruhVolby, CisloPreukazu, DatumVydania);
    END IF;
END
$$;
