-- Is the address and flat of a permanent residence the person's temporary one? TRUE when the
-- person's PP row has the same IdAdresa and flat number (a NULL flat counting as empty), otherwise
-- NULL. The TP triggers call it for a residence with an address of its own and refuse the row when
-- it is TRUE.
--
-- The local copies carry the declared widths, so an over-long argument is refused (SQLSTATE 22001,
-- 22003 for an identifier beyond a Short) instead of being compared cut.
CREATE FUNCTION udf_IdAdresaTP_PP("@RC1" bpchar, "@RC2" bpchar, "@IdAdresa" integer, "@CisByt" bpchar)
    RETURNS boolean LANGUAGE plpgsql STABLE AS $$
DECLARE
    person_rc1 char(6) := "@RC1";
    person_rc2 char(4) := "@RC2";
    address smallint := "@IdAdresa";
    flat char(3) := coalesce("@CisByt", '');
BEGIN
    RETURN (SELECT CASE WHEN address = p.IdAdresa AND flat = coalesce(p.CisByt, '') THEN TRUE END
              FROM PP p
             WHERE p.RC1 = person_rc1 AND p.RC2 = person_rc2
             LIMIT 1);
END
$$;
-- The TP triggers call it with the rights of whoever writes TP, so anybody may execute it; it reads
-- PP with the caller's own rights.
GRANT EXECUTE ON FUNCTION udf_IdAdresaTP_PP(bpchar, bpchar, integer, bpchar) TO PUBLIC;
