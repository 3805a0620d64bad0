-- The cadastral area of a building (part of the municipality @IdCObce, building number @CisDomu):
-- the name (v_Adresy.KUNazov) of the building's first address, in the order of Budova_Ulica; an
-- empty text when it has none or the building has no address. The first address is found in Adresy,
-- then its one row of v_Adresy gives the name from the code lists.
CREATE FUNCTION Budova_KatUz("@IdCObce" bpchar, "@CisDomu" integer) RETURNS bpchar
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    part bpchar := "@IdCObce";
    house integer := "@CisDomu";
    first_address integer;
BEGIN
    SELECT a.IdAdresa INTO first_address
      FROM Adresy a
     WHERE a.IdCObce = part AND a.CisDomu = house
     ORDER BY a.CisOrien, a.CisOrienZn, a.IdAdresa
     LIMIT 1;
    IF NOT FOUND THEN
        RETURN '';
    END IF;
    RETURN coalesce((SELECT left(v.KUNazov, 30) FROM v_Adresy v WHERE v.IdAdresa = first_address), '');
END
$$;
