-- The municipality's name in the minority language: the office row's NazovMen, an empty text when
-- it is NULL; NULL while OcU has no row.
CREATE FUNCTION Obec_Men() RETURNS bpchar LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT coalesce(o.NazovMen, '') FROM OcU o LIMIT 1);
END
$$;
