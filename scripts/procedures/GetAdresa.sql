-- An address by its identifier, as the archive writes it: municipality, part, street, numbers, postal
-- code, district and the state "Slovenská republika". An identifier that no address has gives no row
-- and no error. It reads v_Adresy, so it needs the code-list dictionary: an unreachable one fails the
-- call with the link's error. No transaction statements: it may run inside a caller's transaction.
-- ("cast" is quoted as a keyword; it is the column Cast all the same, and a.Cast after a dot needs no
-- quotes.)
CREATE FUNCTION GetAdresa(IdAdresa integer) RETURNS TABLE (
    Obec bpchar, "cast" bpchar, Ulica bpchar, CisDomu integer, CisOrien integer, CisOrienZn bpchar, PSC bpchar,
    Okres bpchar, Stat bpchar
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    address smallint := IdAdresa; -- a Short: a value beyond it is refused (22003)
BEGIN
    RETURN QUERY
        SELECT left(a.Obec, 50)::bpchar, left(a.NazCObce, 40)::bpchar, left(a.NazUlica, 30)::bpchar, a.CisDomu,
               a.CisOrien, left(a.CisOrienZn, 1)::bpchar, left(a.PSC, 6)::bpchar, left(a.Okres, 30)::bpchar,
               'Slovenská republika'::bpchar
          FROM v_Adresy a
         WHERE a.IdAdresa = address;
END
$$;
