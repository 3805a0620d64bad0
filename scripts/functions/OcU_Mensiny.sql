-- Whether the municipality uses the language of a national minority: the office row's Mensiny,
-- FALSE when it is NULL; NULL while OcU has no row.
CREATE FUNCTION OcU_Mensiny() RETURNS boolean LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT coalesce(o.Mensiny, FALSE) FROM OcU o LIMIT 1);
END
$$;
