-- The entrances of a building (part of the municipality @IdCObce, building number @CisDomu as
-- text): its orientation numbers with their signs, read from v_Adresy_WithKU in text order ('10'
-- before '2'), each entrance appended to the right-trimmed list as ", " (not before the first) and a
-- blank followed by the number and its sign. So the list begins with a blank: 2, 4a and 6 give
-- ' 2, 4a, 6'. Addresses without an orientation number are left out; a building without any, or one
-- not found, gives an empty text. A list longer than 40 characters is cut to its first 40.
--
-- The arguments are compared whole (see README.md), so an over-long one matches no building.
CREATE FUNCTION Vchody("@IdCObce" bpchar, "@CisDomu" bpchar) RETURNS bpchar LANGUAGE plpgsql STABLE AS $$
DECLARE
    part bpchar := "@IdCObce";
    house text := trim("@CisDomu");
    entrance record;
    list text := '';
BEGIN
    FOR entrance IN
        SELECT a.cOrien, a.cOrienZn
          FROM v_Adresy_WithKU a
         WHERE a.IdCObce = part AND trim(a.cSup) = house
         ORDER BY a.IdCObce, a.cSup, a.cOrien, a.cOrienZn
    LOOP
        CONTINUE WHEN coalesce(entrance.cOrien, '') = '';
        IF rtrim(list) <> '' THEN
            list := rtrim(list) || ', ';
        END IF;
        list := rtrim(list) || ' ' || trim(entrance.cOrien) || coalesce(trim(entrance.cOrienZn), '');
    END LOOP;
    RETURN left(list, 40);
END
$$;
