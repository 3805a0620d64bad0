-- A marriage, a divorce or another change of marital status: the person's names, titles, marital
-- status with its date and the spouse's data take the given values, empty ones included. Only the
-- named person's row is written; the person trigger then carries the person's names into the rows of
-- those who name the person as father, mother or spouse, so a spouse receives the new names and keeps
-- its own marital status and spouse data. A birth number not in Osoby changes nothing.
--
-- Re-raising frame: no transaction of its own; a failure leaves nothing of the call and goes on to the
-- caller unchanged (the caller's transaction decides the rest).
CREATE PROCEDURE sp_RA_Sobas_Rozvod(
    RC1 bpchar, RC2 bpchar, Priezv bpchar, Meno bpchar, Rodeny bpchar, TitulPred bpchar, TitulZa bpchar,
    RodStav bpchar, DatZmRodStav date, ManzRC1 bpchar, ManzRC2 bpchar, ManzPriezv bpchar, ManzMeno bpchar,
    ManzRodeny bpchar, ManzTitulPred bpchar, ManzTitulZa bpchar
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
BEGIN
    BEGIN
        UPDATE Osoby o
           SET Priezv = Priezv, Meno = Meno, Rodeny = Rodeny, TitulPred = TitulPred, TitulZa = TitulZa,
               RodStav = RodStav, DatZmRodStav = DatZmRodStav, ManzRC1 = ManzRC1, ManzRC2 = ManzRC2,
               ManzPriezv = ManzPriezv, ManzMeno = ManzMeno, ManzRodeny = ManzRodeny,
               ManzTitulPred = ManzTitulPred, ManzTitulZa = ManzTitulZa
         WHERE o.RC1 = person_rc1 AND o.RC2 = person_rc2;
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;
