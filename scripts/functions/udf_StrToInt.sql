-- The leading number of a text, used to sort flat numbers: the digits 0 to 9 at the start of the
-- trimmed text, as an integer; 0 when there are none (NULL and an empty text included). '12a' gives
-- 12, 'a12' 0, ' 7 ' 7, '003' 3, '1 2' 1. Leading digits beyond an Integer are refused (22003).
CREATE FUNCTION udf_StrToInt(CharInput bpchar) RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(substring(trim(CharInput) FROM '^[0-9]+')::integer, 0)
$$;
