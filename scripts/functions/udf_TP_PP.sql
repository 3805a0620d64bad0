-- Is the person registered for permanent or temporary residence? TRUE when the person has a row in
-- TP or PP and the person's TP or PP flag in Osoby is TRUE, otherwise NULL. The cTP triggers refuse
-- a foreigner's residence when it is TRUE.
--
-- This is what the union view v_TP_PP gives for the person (a row per TP and PP row, carrying the
-- flags of Osoby), read from the tables underneath: the view joins the addresses, and through them
-- the code-list dictionary, which a write to cTP must never need.
CREATE FUNCTION udf_TP_PP("@RC1" bpchar, "@RC2" bpchar) RETURNS boolean LANGUAGE plpgsql STABLE AS $$
DECLARE
    person_rc1 char(6) := "@RC1";
    person_rc2 char(4) := "@RC2";
BEGIN
    RETURN (SELECT TRUE
              FROM Osoby o
             WHERE o.RC1 = person_rc1 AND o.RC2 = person_rc2
               AND (o.TP OR o.PP)
               AND (EXISTS (SELECT FROM TP t WHERE t.RC1 = person_rc1 AND t.RC2 = person_rc2)
                    OR EXISTS (SELECT FROM PP p WHERE p.RC1 = person_rc1 AND p.RC2 = person_rc2))
             LIMIT 1);
END
$$;
-- The cTP triggers call it with the rights of whoever writes cTP, so anybody may execute it; it reads
-- Osoby, TP and PP with the caller's own rights.
GRANT EXECUTE ON FUNCTION udf_TP_PP(bpchar, bpchar) TO PUBLIC;
