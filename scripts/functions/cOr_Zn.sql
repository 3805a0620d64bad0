-- An orientation number with its sign: the number's text followed by the trimmed sign (empty when
-- NULL); empty when there is no number. 5 and 'a' give '5a', 0 gives '0'.
CREATE FUNCTION cOr_Zn(cOrien integer, cOrienZn bpchar) RETURNS bpchar LANGUAGE sql IMMUTABLE AS $$
    SELECT left(CASE WHEN cOrien IS NULL THEN '' ELSE cOrien::text || coalesce(trim(cOrienZn), '') END, 6)
$$;
