-- The name of the office's municipality (OcU.KodObce) among the current
-- municipalities of the code list (v_StatCis_Obce); NULL when the code is not there. Like every
-- lookup of the office's settings, it gives NULL while OcU has no row.
CREATE FUNCTION AktObec() RETURNS bpchar LANGUAGE plpgsql STABLE AS $$
DECLARE
    municipality char(6);
BEGIN
    SELECT o.KodObce INTO municipality FROM OcU o LIMIT 1;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    RETURN (SELECT left(s.Obec, 50) FROM v_StatCis_Obce s WHERE s.IdObce = municipality LIMIT 1);
END
$$;
