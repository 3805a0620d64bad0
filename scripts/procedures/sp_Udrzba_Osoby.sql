-- Maintenance: the residence flags of every person. A person whose stored flags differ from the
-- residence tables, or are empty, gets the four answers; then every person whose four flags are all
-- FALSE is deleted (the archive tables keep the data). No handler and no transaction of its own: a
-- failure part-way leaves the flags already updated as they are, unless the caller's transaction ends
-- in a rollback.
--
-- The answers are those of v_TP_PP_ZP_Je, taken from the residence tables themselves (as sp_RA_Pobyty
-- does), so the maintenance never needs the code lists.
CREATE PROCEDURE sp_Udrzba_Osoby() LANGUAGE plpgsql AS $$
BEGIN
    UPDATE Osoby o
       SET TP = j.TP_Je, PP = j.PP_Je, ZP = j.ZP_Je, cTP = j.cTP_Je
      FROM (SELECT x.RC1, x.RC2,
                   EXISTS (SELECT FROM TP t WHERE t.RC1 = x.RC1 AND t.RC2 = x.RC2) AS TP_Je,
                   EXISTS (SELECT FROM PP p WHERE p.RC1 = x.RC1 AND p.RC2 = x.RC2) AS PP_Je,
                   EXISTS (SELECT FROM ZP z WHERE z.RC1 = x.RC1 AND z.RC2 = x.RC2) AS ZP_Je,
                   EXISTS (SELECT FROM cTP c WHERE c.RC1 = x.RC1 AND c.RC2 = x.RC2) AS cTP_Je
              FROM Osoby x) j
     WHERE o.RC1 = j.RC1 AND o.RC2 = j.RC2
       AND (o.TP IS DISTINCT FROM j.TP_Je OR o.PP IS DISTINCT FROM j.PP_Je
            OR o.ZP IS DISTINCT FROM j.ZP_Je OR o.cTP IS DISTINCT FROM j.cTP_Je);
    DELETE FROM Osoby o WHERE o.TP IS FALSE AND o.PP IS FALSE AND o.ZP IS FALSE AND o.cTP IS FALSE;
END
$$;
