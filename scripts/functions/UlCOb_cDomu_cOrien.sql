-- An address line: the street, or without one the part of the municipality (or the municipality),
-- then the building number and the orientation number with its sign. 'Hlavná', 12, 5 give
-- 'Hlavná 12/5'; no street, 'Dolná Ves', 123 and no orientation number give 'Dolná Ves 123'. The
-- "/" stands only between two numbers; a NULL counts as no number (0 is shown as '0') and as no name.
CREATE FUNCTION UlCOb_cDomu_cOrien(CObce_Obec bpchar, Ulica bpchar, cDomu integer, cOrien integer,
                                   cOrienZn bpchar)
    RETURNS bpchar LANGUAGE sql IMMUTABLE AS $$
    SELECT left(ltrim(CASE WHEN coalesce(trim(Ulica), '') <> '' THEN trim(Ulica)
                           ELSE coalesce(trim(CObce_Obec), '') END
                      || ' ' || coalesce(cDomu::text, '')
                      || CASE WHEN cDomu IS NOT NULL
                                   AND coalesce(cOrien::text, '') || coalesce(trim(cOrienZn), '') <> ''
                              THEN '/' ELSE '' END
                      || coalesce(cOrien::text, '') || coalesce(trim(cOrienZn), '')), 62)
$$;
