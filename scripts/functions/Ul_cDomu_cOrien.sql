-- A street with the building number and the orientation number (already joined with its sign):
-- 'Hlavná', 1234, '5a' give 'Hlavná 1234/5a', without a street '1234/5a'. The "/" stands only
-- between two numbers; a NULL counts as no number (0 is shown as '0') and as no street.
CREATE FUNCTION Ul_cDomu_cOrien(Ulica bpchar, cDomu integer, cOrien bpchar) RETURNS bpchar
    LANGUAGE sql IMMUTABLE AS $$
    SELECT left(ltrim(coalesce(trim(Ulica), '') || ' ' || coalesce(cDomu::text, '')
                      || CASE WHEN cDomu IS NOT NULL AND coalesce(trim(cOrien), '') <> '' THEN '/' ELSE '' END
                      || coalesce(trim(cOrien), '')), 42)
$$;
