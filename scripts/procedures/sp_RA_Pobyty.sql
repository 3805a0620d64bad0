-- The residence flags of one person: TP, PP, ZP and cTP of the person's Osoby row become TRUE exactly
-- when the table of that name holds a row with the person's birth number; a person left with no
-- residence is deleted (the archive tables keep the data). A birth number not in Osoby is left
-- alone. No handler: a failure, a refusal by the person triggers included, fails the caller.
--
-- The answers are those of v_TP_PP_ZP_Je (one row per person of Osoby, telling whether each residence
-- table holds a row), taken from the tables themselves: the residence triggers call this on every
-- write, and the views are created by a later script.
CREATE PROCEDURE sp_RA_Pobyty(RC1 bpchar, RC2 bpchar) LANGUAGE plpgsql AS $$
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
    has_tp boolean;
    has_pp boolean;
    has_zp boolean;
    has_ctp boolean;
BEGIN
    -- One statement finds the person, works the flags out and writes them (the residence triggers
    -- call this for every row they write); the person triggers leave the flags as set.
    UPDATE Osoby o
       SET TP = EXISTS (SELECT FROM TP t WHERE t.RC1 = o.RC1 AND t.RC2 = o.RC2),
           PP = EXISTS (SELECT FROM PP p WHERE p.RC1 = o.RC1 AND p.RC2 = o.RC2),
           ZP = EXISTS (SELECT FROM ZP z WHERE z.RC1 = o.RC1 AND z.RC2 = o.RC2),
           cTP = EXISTS (SELECT FROM cTP c WHERE c.RC1 = o.RC1 AND c.RC2 = o.RC2)
     WHERE o.RC1 = person_rc1 AND o.RC2 = person_rc2
    RETURNING o.TP, o.PP, o.ZP, o.cTP INTO has_tp, has_pp, has_zp, has_ctp;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    IF NOT (has_tp OR has_pp OR has_zp OR has_ctp) THEN
        DELETE FROM Osoby o WHERE o.RC1 = person_rc1 AND o.RC2 = person_rc2;
    END IF;
END
$$;
-- The table triggers call it with the rights of whoever writes the table: the editors (Power) and
-- the administrators, who may execute every procedure (users script).
