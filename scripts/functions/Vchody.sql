-- The entrances of a building (part of the municipality @IdCObce, building number @CisDomu as
-- text): its orientation numbers with their signs in text order ('10' before '2'), each entrance
-- appended to the right-trimmed list as ", " (not before the first) and a blank followed by the
-- number and its sign. So the list begins with a blank: 2, 4a and 6 give ' 2, 4a, 6'. Addresses
-- without an orientation number are left out; a building without any, or one not found, gives an
-- empty text. A list longer than 40 characters is cut to its first 40.
--
-- The numbers are those of v_Adresy_WithKU (cSup, cOrien, cOrienZn: texts of the Adresy columns, empty
-- for NULL), read from Adresy itself: the view adds only the cadastral area from the code lists, which
-- the list does not need, and the building card calls this for every building.
-- The arguments are compared whole (see README.md), so an over-long one matches no building.
CREATE FUNCTION Vchody("@IdCObce" bpchar, "@CisDomu" bpchar) RETURNS bpchar LANGUAGE plpgsql STABLE AS $$
DECLARE
    part bpchar := "@IdCObce";
    house text := trim("@CisDomu");
    entrance record;
    list text := '';
BEGIN
    FOR entrance IN
        SELECT coalesce(a.CisOrien::text, '') AS cOrien, coalesce(trim(a.CisOrienZn), '') AS cOrienZn
          FROM Adresy a
         WHERE a.IdCObce = part AND coalesce(a.CisDomu::text, '') = house
         ORDER BY 1, 2
    LOOP
        CONTINUE WHEN entrance.cOrien = '';
        IF rtrim(list) <> '' THEN
            list := rtrim(list) || ', ';
        END IF;
        list := rtrim(list) || ' ' || entrance.cOrien || entrance.cOrienZn;
    END LOOP;
    RETURN left(list, 40);
END
$$;
