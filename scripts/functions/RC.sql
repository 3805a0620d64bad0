-- The display form of a birth number: the trimmed RC1 (six blanks when it is NULL), "/", the
-- trimmed RC2 (empty when NULL).
CREATE FUNCTION RC(RC1 bpchar, RC2 bpchar) RETURNS bpchar LANGUAGE sql IMMUTABLE AS $$
    SELECT left(coalesce(trim(RC1), '      ') || '/' || coalesce(trim(RC2), ''), 11)
$$;
