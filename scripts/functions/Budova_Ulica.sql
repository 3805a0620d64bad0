-- The street of a building (part of the municipality @IdCObce, building number @CisDomu): the
-- street name (v_Adresy.NazUlica) of the building's first address by orientation number and sign
-- (an address without an orientation number last, as PostgreSQL orders NULL; then by identifier);
-- an empty text when that address has no street or the building has no address.
--
-- The name comes from Ulice, so it is read from Adresy and Ulice, as v_Adresy reads it, without the
-- code lists that the view joins as well: the building card calls this for every building.
CREATE FUNCTION Budova_Ulica("@IdCObce" bpchar, "@CisDomu" integer) RETURNS bpchar
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    part bpchar := "@IdCObce";
    house integer := "@CisDomu";
BEGIN
    RETURN coalesce((SELECT left(coalesce(u.NazUlica, ''), 30)
                       FROM Adresy a
                       LEFT JOIN Ulice u ON u.IdUlica = a.IdUlice
                      WHERE a.IdCObce = part AND a.CisDomu = house
                      ORDER BY a.CisOrien, a.CisOrienZn, a.IdAdresa
                      LIMIT 1), '');
END
$$;
