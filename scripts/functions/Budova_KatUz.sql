-- The cadastral area of a building (part of the municipality @IdCObce, building number @CisDomu):
-- the name (KUNazov) of the building's first address in v_Adresy, in the order of Budova_Ulica; an
-- empty text when it has none or the building has no address.
CREATE FUNCTION Budova_KatUz("@IdCObce" bpchar, "@CisDomu" integer) RETURNS bpchar
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    part bpchar := "@IdCObce";
    house integer := "@CisDomu";
BEGIN
    RETURN coalesce((SELECT left(a.KUNazov, 30)
                       FROM v_Adresy a
                      WHERE a.IdCObce = part AND a.CisDomu = house
                      ORDER BY a.IdCObce, a.CisDomu, a.CisOrien, a.CisOrienZn
                      LIMIT 1), '');
END
$$;
