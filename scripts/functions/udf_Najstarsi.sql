-- The oldest resident of a flat: the list name (Pr_Meno, CeleMeno form 3) of the earliest born person
-- registered at the address @IdAdresa and flat @CisByt, by permanent residence (udf_Najstarsi_TP, as
-- v_TP gives it), temporary residence (udf_Najstarsi_PP, v_PP) or either (udf_Najstarsi_TP_PP,
-- v_TP_PP); an empty text when nobody lives there. A residence without an address of its own
-- (TP_Bez) lives at no address: v_TP gives it no IdAdresa. A NULL flat number counts as empty on both
-- sides, as in the residence lookups. A person without a birth date comes last; of two born the same
-- day, the one first by list name, then by birth number.
--
-- The views' rows are read from TP, PP and Osoby themselves: v_TP hides IdAdresa behind TP_Bez, so a
-- filter on the view's column cannot use the index on the address, and both views join the code
-- lists, which the name does not need. The answer is the same by definition.
--
-- The local copies carry the declared widths, so an over-long argument is refused (SQLSTATE 22001,
-- 22003 for an identifier beyond a Short) instead of being compared cut.
CREATE FUNCTION udf_Najstarsi_TP("@IdAdresa" integer, "@CisByt" bpchar) RETURNS bpchar
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    address smallint := "@IdAdresa";
    flat char(3) := coalesce("@CisByt", '');
BEGIN
    RETURN coalesce((SELECT left(CeleMeno(o.Priezv, o.Meno, o.TitulPred, o.TitulZa, 3), 80)
                       FROM TP t
                       JOIN Osoby o ON o.RC1 = t.RC1 AND o.RC2 = t.RC2
                      WHERE t.IdAdresa = address AND t.TP_Bez IS NOT TRUE AND coalesce(t.CisByt, '') = flat
                      ORDER BY o.DatNar NULLS LAST, 1, t.RC1, t.RC2
                      LIMIT 1), '');
END
$$;

CREATE FUNCTION udf_Najstarsi_PP("@IdAdresa" integer, "@CisByt" bpchar) RETURNS bpchar
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    address smallint := "@IdAdresa";
    flat char(3) := coalesce("@CisByt", '');
BEGIN
    RETURN coalesce((SELECT left(CeleMeno(o.Priezv, o.Meno, o.TitulPred, o.TitulZa, 3), 80)
                       FROM PP p
                       JOIN Osoby o ON o.RC1 = p.RC1 AND o.RC2 = p.RC2
                      WHERE p.IdAdresa = address AND coalesce(p.CisByt, '') = flat
                      ORDER BY o.DatNar NULLS LAST, 1, p.RC1, p.RC2
                      LIMIT 1), '');
END
$$;

CREATE FUNCTION udf_Najstarsi_TP_PP("@IdAdresa" integer, "@CisByt" bpchar) RETURNS bpchar
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    address smallint := "@IdAdresa";
    flat char(3) := coalesce("@CisByt", '');
BEGIN
    RETURN coalesce((SELECT left(CeleMeno(o.Priezv, o.Meno, o.TitulPred, o.TitulZa, 3), 80)
                       FROM (SELECT t.RC1, t.RC2 FROM TP t
                              WHERE t.IdAdresa = address AND t.TP_Bez IS NOT TRUE AND coalesce(t.CisByt, '') = flat
                             UNION ALL
                             SELECT p.RC1, p.RC2 FROM PP p
                              WHERE p.IdAdresa = address AND coalesce(p.CisByt, '') = flat) r
                       JOIN Osoby o ON o.RC1 = r.RC1 AND o.RC2 = r.RC2
                      ORDER BY o.DatNar NULLS LAST, 1, r.RC1, r.RC2
                      LIMIT 1), '');
END
$$;
