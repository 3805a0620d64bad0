-- Registration of a foreigner's permanent residence (sp_RA_cTP) and its upsert (sp_RA_UPSERT_cTP).

-- Registers a foreigner's permanent residence, or changes it, in one call. The person row gets the 17
-- values given here and NULL for the other 29 person values (nationality, marital status, legal
-- capacity, sentence, issuer of the identity card, spouse, parents, representative), so these are
-- cleared on a stored person. cTP has no trigger that refreshes the flags after an insert or update,
-- so the call does it.
CREATE PROCEDURE sp_RA_cTP(
    RC1 bpchar, RC2 bpchar, Priezv bpchar, Meno bpchar, Rodeny bpchar, TitulPred bpchar, TitulZa bpchar,
    DatNar date, ZahrNar boolean, StatNar bpchar, OkresNar bpchar, MiestoNar bpchar, Pohlavie bpchar,
    ObcanSR boolean, ObcanEU boolean, StatObc bpchar, COP bpchar, TP_Bez boolean, IdAdresa integer,
    CisByt bpchar, Volby boolean, VolbyEP boolean, VolObvSt bpchar, ZiadostDna date, PrveVolbyEP bpchar,
    RC1_Orig bpchar, RC2_Orig bpchar
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
BEGIN
    -- Transactional frame: the block is a subtransaction, so a failure anywhere (a trigger's refusal, a
    -- called procedure's, any server error) leaves nothing of the call, also inside a transaction the
    -- caller keeps open, and goes on to the caller unchanged. The procedure never commits itself.
    BEGIN
        CALL sp_RA_UPSERT_Osoby(
            RC1::bpchar, RC2::bpchar, Priezv::bpchar, Meno::bpchar, Rodeny::bpchar, TitulPred::bpchar,
            TitulZa::bpchar, DatNar::date, ZahrNar::boolean, StatNar::bpchar, OkresNar::bpchar,
            MiestoNar::bpchar, NULL::bpchar, Pohlavie::bpchar, NULL::bpchar, ObcanSR::boolean,
            ObcanEU::boolean, StatObc::bpchar, NULL::boolean, NULL::integer, COP::bpchar, NULL::bpchar,
            NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar,
            NULL::bpchar, NULL::date, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar,
            NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar,
            NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::integer, NULL::bpchar, RC1_Orig::bpchar,
            RC2_Orig::bpchar);
        CALL sp_RA_UPSERT_cTP(
            RC1::bpchar, RC2::bpchar, TP_Bez::boolean, IdAdresa::integer, CisByt::bpchar, Volby::boolean,
            VolbyEP::boolean, VolObvSt::bpchar, ZiadostDna::date, PrveVolbyEP::bpchar);
        CALL sp_RA_Pobyty(RC1::bpchar, RC2::bpchar);
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;

-- Writes a foreigner's permanent residence (cTP): the 8 values after the birth number. The cTP
-- triggers refuse a person registered for permanent or temporary residence as a citizen (R2553).
-- The row is the person's (RC1, RC2); a found row gets every given value, empty ones included, through
-- the table's triggers, otherwise one row is inserted. No handler: a refusal reaches the caller.
CREATE PROCEDURE sp_RA_UPSERT_cTP(
    RC1 bpchar, RC2 bpchar, TP_Bez boolean, IdAdresa integer, CisByt bpchar, Volby boolean, VolbyEP boolean,
    VolObvSt bpchar, ZiadostDna date, PrveVolbyEP bpchar
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
BEGIN
    UPDATE cTP c
       SET TP_Bez = TP_Bez, IdAdresa = IdAdresa, CisByt = CisByt, Volby = Volby, VolbyEP = VolbyEP,
           VolObvSt = VolObvSt, ZiadostDna = ZiadostDna, PrveVolbyEP = PrveVolbyEP
     WHERE c.RC1 = person_rc1 AND c.RC2 = person_rc2;
    IF NOT FOUND THEN
        INSERT INTO cTP (
            RC1, RC2, TP_Bez, IdAdresa, CisByt, Volby, VolbyEP, VolObvSt, ZiadostDna, PrveVolbyEP)
        VALUES (
            person_rc1, person_rc2, TP_Bez, IdAdresa, CisByt, Volby, VolbyEP, VolObvSt, ZiadostDna,
            PrveVolbyEP);
    END IF;
END
$$;
