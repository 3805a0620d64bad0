-- A person's titles on one line: the title before the name, a blank, the title after it, the whole
-- trimmed; a NULL title counts as empty. 'Ing.' and 'PhD.' give 'Ing. PhD.'; one title gives that
-- title alone, none an empty text.
CREATE FUNCTION Titul(TitulPred bpchar, TitulZa bpchar) RETURNS bpchar
    LANGUAGE sql IMMUTABLE AS $$
    SELECT left(trim(coalesce(trim(TitulPred), '') || ' ' || coalesce(trim(TitulZa), '')), 21)
$$;
