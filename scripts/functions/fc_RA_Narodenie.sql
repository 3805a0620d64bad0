-- Records a birth: the child's person row and its first permanent residence. Returns a code and
-- raises none of them:
--   0     done;
--   2511  the birth number is already a person (Osoby);
--   2512  the birth number already has a permanent residence (TP);
--   2513  IdAdresa is above 0 and nobody has permanent residence at it;
--   5154  the writes failed (a refusal of the Osoby or TP triggers included).
-- The three checks come before any write. The writes run in a subtransaction (a block with an
-- exception handler), so a failure leaves nothing of them behind while the caller's transaction stays
-- open: the call is atomic without committing or rolling back on the caller's behalf.
--
-- The child is stored as sp_RA_Narodenie stores a newborn: a citizen (ObcanSR TRUE, ObcanEU FALSE),
-- Trest 0, Svojpravny TRUE, and its residence flags set by sp_RA_Pobyty. Without that the person
-- trigger would refuse every later change of the person (a TP row of a non-citizen).
--
-- The local copies carry the declared widths, so an over-long argument is refused (SQLSTATE 22001,
-- 22003 for a number beyond a Short) before anything is checked.
CREATE FUNCTION fc_RA_Narodenie(
    RC1 bpchar, RC2 bpchar, Priezv bpchar, Meno bpchar, Rodeny bpchar, DatNar date, ZahrNar boolean,
    StatNar bpchar, OkresNar bpchar, MiestoNar bpchar, Narodnost bpchar, Pohlavie bpchar, RodStav bpchar,
    StatObc bpchar, OtecRC1 bpchar, OtecRC2 bpchar, OtecPriezv bpchar, OtecMeno bpchar, OtecRodeny bpchar,
    OtecTitulPred bpchar, OtecTitulZa bpchar, MatkaRC1 bpchar, MatkaRC2 bpchar, MatkaPriezv bpchar,
    MatkaMeno bpchar, MatkaRodena bpchar, MatkaTitulPred bpchar, MatkaTitulZa bpchar, KodZastupca integer,
    IdAdresa integer, TP_Bez boolean, DatPrihl date, CisByt bpchar, PrveTP boolean)
    RETURNS integer LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    child_rc1 char(6) := RC1;
    child_rc2 char(4) := RC2;
    child_priezv char(36) := Priezv;
    child_meno char(24) := Meno;
    child_rodeny char(36) := Rodeny;
    child_statnar char(50) := StatNar;
    child_okresnar char(24) := OkresNar;
    child_miestonar char(50) := MiestoNar;
    child_narodnost char(20) := Narodnost;
    child_pohlavie char(1) := Pohlavie;
    child_rodstav char(1) := RodStav;
    child_statobc char(30) := StatObc;
    otec_rc1 char(6) := OtecRC1;
    otec_rc2 char(4) := OtecRC2;
    otec_priezv char(36) := OtecPriezv;
    otec_meno char(24) := OtecMeno;
    otec_rodeny char(36) := OtecRodeny;
    otec_titulpred char(10) := OtecTitulPred;
    otec_titulza char(10) := OtecTitulZa;
    matka_rc1 char(6) := MatkaRC1;
    matka_rc2 char(4) := MatkaRC2;
    matka_priezv char(36) := MatkaPriezv;
    matka_meno char(24) := MatkaMeno;
    matka_rodena char(36) := MatkaRodena;
    matka_titulpred char(10) := MatkaTitulPred;
    matka_titulza char(10) := MatkaTitulZa;
    zastupca smallint := KodZastupca;
    address smallint := IdAdresa;
    flat char(3) := CisByt;
BEGIN
    IF EXISTS (SELECT FROM Osoby o WHERE o.RC1 = child_rc1 AND o.RC2 = child_rc2) THEN
        RETURN 2511;
    ELSIF EXISTS (SELECT FROM TP t WHERE t.RC1 = child_rc1 AND t.RC2 = child_rc2) THEN
        RETURN 2512;
    ELSIF address > 0 AND NOT EXISTS (SELECT FROM TP t WHERE t.IdAdresa = address) THEN
        RETURN 2513;
    END IF;
    BEGIN
        INSERT INTO Osoby (RC1, RC2, Priezv, Meno, Rodeny, DatNar, ZahrNar, StatNar, OkresNar, MiestoNar,
                           Narodnost, Pohlavie, RodStav, StatObc, OtecRC1, OtecRC2, OtecPriezv, OtecMeno,
                           OtecRodeny, OtecTitulPred, OtecTitulZa, MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno,
                           MatkaRodena, MatkaTitulPred, MatkaTitulZa, KodZastupca,
                           ObcanSR, ObcanEU, Trest, Svojpravny)
        VALUES (child_rc1, child_rc2, child_priezv, child_meno, child_rodeny, DatNar, ZahrNar, child_statnar,
                child_okresnar, child_miestonar, child_narodnost, child_pohlavie, child_rodstav, child_statobc,
                otec_rc1, otec_rc2, otec_priezv, otec_meno, otec_rodeny, otec_titulpred, otec_titulza,
                matka_rc1, matka_rc2, matka_priezv, matka_meno, matka_rodena, matka_titulpred, matka_titulza,
                zastupca, TRUE, FALSE, 0, TRUE);
        INSERT INTO TP (RC1, RC2, DatPrihl, IdAdresa, TP_Bez, CisByt, PrveTP)
        VALUES (child_rc1, child_rc2, DatPrihl, address, TP_Bez, flat, PrveTP);
        CALL sp_RA_Pobyty(child_rc1::bpchar, child_rc2::bpchar);
    EXCEPTION WHEN OTHERS THEN
        RETURN 5154;
    END;
    RETURN 0;
END
$$;
