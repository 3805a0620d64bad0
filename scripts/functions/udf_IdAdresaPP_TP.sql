-- Is the address and flat of a temporary residence the person's permanent one? TRUE when the
-- person's TP row has an address of its own (TP_Bez not TRUE) with the same IdAdresa and flat number
-- (a NULL flat counting as empty), FALSE when that row is a residence without address, NULL when the
-- person has no TP row or the address differs. The PP triggers refuse the row when it is TRUE.
--
-- The local copies of the birth number and flat carry the declared widths, so an over-long argument
-- is refused (SQLSTATE 22001) instead of being compared cut. The identifier stays an integer: the PP
-- triggers pass PP.IdAdresa, an Integer, and an address beyond a Short is simply not the person's
-- permanent one (TP.IdAdresa is a Short), never a reason to refuse the temporary residence.
CREATE FUNCTION udf_IdAdresaPP_TP("@RC1" bpchar, "@RC2" bpchar, "@IdAdresa" integer, "@CisByt" bpchar)
    RETURNS boolean LANGUAGE plpgsql STABLE AS $$
DECLARE
    person_rc1 char(6) := "@RC1";
    person_rc2 char(4) := "@RC2";
    address integer := "@IdAdresa";
    flat char(3) := coalesce("@CisByt", '');
BEGIN
    RETURN (SELECT CASE WHEN t.TP_Bez THEN FALSE
                        WHEN address = t.IdAdresa AND flat = coalesce(t.CisByt, '') THEN TRUE
                   END
              FROM TP t
             WHERE t.RC1 = person_rc1 AND t.RC2 = person_rc2
             LIMIT 1);
END
$$;
-- The PP triggers call it with the rights of whoever writes PP, so anybody may execute it; it reads
-- TP with the caller's own rights.
GRANT EXECUTE ON FUNCTION udf_IdAdresaPP_TP(bpchar, bpchar, integer, bpchar) TO PUBLIC;
