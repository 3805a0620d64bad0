-- The address of the municipal office: the office row's IdAdresa, 0 when it is NULL. Like every
-- lookup of the office's settings, it gives NULL while OcU has no row.
CREATE FUNCTION OcU_IdAdresa() RETURNS integer LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT coalesce(o.IdAdresa, 0) FROM OcU o LIMIT 1);
END
$$;
