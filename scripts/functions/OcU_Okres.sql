-- The name of the district at the office's address (OcU_IdAdresa), from the code lists through
-- v_Adresy; NULL when there is no such address (an office address 0 included). Like every lookup of
-- the office's settings, it gives NULL while OcU has no row.
CREATE FUNCTION OcU_Okres() RETURNS bpchar LANGUAGE plpgsql STABLE AS $$
DECLARE
    office_address integer := OcU_IdAdresa();
BEGIN
    -- Addresses are numbered from 1: the office address 0 (or none) is no address.
    IF coalesce(office_address, 0) = 0 THEN
        RETURN NULL;
    END IF;
    RETURN (SELECT left(a.Okres, 24) FROM v_Adresy a WHERE a.IdAdresa = office_address LIMIT 1);
END
$$;
