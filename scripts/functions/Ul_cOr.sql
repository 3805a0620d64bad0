-- A street with an orientation number (already joined with its sign): the trimmed street, a blank,
-- the trimmed number, left-trimmed; a NULL counts as empty.
CREATE FUNCTION Ul_cOr(Ulica bpchar, cOrien bpchar) RETURNS bpchar LANGUAGE sql IMMUTABLE AS $$
    SELECT left(ltrim(coalesce(trim(Ulica), '') || ' ' || coalesce(trim(cOrien), '')), 37)
$$;
