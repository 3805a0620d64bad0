-- The district assignment mode of the office (OcU.OkrskyDef): in modes 0 and 1 the district of an
-- address is derived (0: district 1 everywhere; 1: from the rules of Okr_Def), so the numbers stored
-- on the addresses are discarded: every address is written with an empty district, and the address
-- trigger stores what udf_Okrsok derives for it (1 in mode 0, the matching rule's district in mode 1).
-- In modes 2 and 3, or without an office row or mode, nothing changes. No handler.
CREATE PROCEDURE sp_Okrsky_Def() LANGUAGE plpgsql AS $$
DECLARE
    mode smallint;
BEGIN
    SELECT o.OkrskyDef INTO mode FROM OcU o LIMIT 1;
    IF mode < 2 THEN
        UPDATE Adresy a SET Okrsok = NULL;
    END IF;
END
$$;
