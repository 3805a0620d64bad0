-- The oldest resident of a flat: the list name (Pr_Meno) of the earliest born person registered at
-- the address @IdAdresa and flat @CisByt, by permanent residence (udf_Najstarsi_TP, v_TP), temporary
-- residence (udf_Najstarsi_PP, v_PP) or either (udf_Najstarsi_TP_PP, v_TP_PP); an empty text when
-- nobody lives there. A NULL flat number counts as empty on both sides, as in the residence lookups.
-- A person without a birth date comes last; of two born the same day, the one first by list name,
-- then by birth number. A residence without an address of its own is in none of them: v_TP gives it
-- no IdAdresa.
--
-- The local copies carry the declared widths, so an over-long argument is refused (SQLSTATE 22001,
-- 22003 for an identifier beyond a Short) instead of being compared cut.
CREATE FUNCTION udf_Najstarsi_TP("@IdAdresa" integer, "@CisByt" bpchar) RETURNS bpchar
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    address smallint := "@IdAdresa";
    flat char(3) := coalesce("@CisByt", '');
BEGIN
    RETURN coalesce((SELECT left(v.Pr_Meno, 80)
                       FROM v_TP v
                      WHERE v.IdAdresa = address AND coalesce(v.CisByt, '') = flat
                      ORDER BY v.DatNar NULLS LAST, v.Pr_Meno, v.RC1, v.RC2
                      LIMIT 1), '');
END
$$;

CREATE FUNCTION udf_Najstarsi_PP("@IdAdresa" integer, "@CisByt" bpchar) RETURNS bpchar
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    address smallint := "@IdAdresa";
    flat char(3) := coalesce("@CisByt", '');
BEGIN
    RETURN coalesce((SELECT left(v.Pr_Meno, 80)
                       FROM v_PP v
                      WHERE v.IdAdresa = address AND coalesce(v.CisByt, '') = flat
                      ORDER BY v.DatNar NULLS LAST, v.Pr_Meno, v.RC1, v.RC2
                      LIMIT 1), '');
END
$$;

CREATE FUNCTION udf_Najstarsi_TP_PP("@IdAdresa" integer, "@CisByt" bpchar) RETURNS bpchar
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    address smallint := "@IdAdresa";
    flat char(3) := coalesce("@CisByt", '');
BEGIN
    RETURN coalesce((SELECT left(v.Pr_Meno, 80)
                       FROM v_TP_PP v
                      WHERE v.IdAdresa = address AND coalesce(v.CisByt, '') = flat
                      ORDER BY v.DatNar NULLS LAST, v.Pr_Meno, v.RC1, v.RC2
                      LIMIT 1), '');
END
$$;
