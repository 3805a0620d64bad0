-- The street of a building (part of the municipality @IdCObce, building number @CisDomu): the
-- street name of the building's first address in v_Adresy, by orientation number and sign (an
-- address without an orientation number last, as PostgreSQL orders NULL); an empty text when the
-- first address has no street or the building has no address.
CREATE FUNCTION Budova_Ulica("@IdCObce" bpchar, "@CisDomu" integer) RETURNS bpchar
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    part bpchar := "@IdCObce";
    house integer := "@CisDomu";
BEGIN
    RETURN coalesce((SELECT left(a.NazUlica, 30)
                       FROM v_Adresy a
                      WHERE a.IdCObce = part AND a.CisDomu = house
                      ORDER BY a.IdCObce, a.CisDomu, a.CisOrien, a.CisOrienZn
                      LIMIT 1), '');
END
$$;
