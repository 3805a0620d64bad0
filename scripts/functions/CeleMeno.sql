-- A person's full name in the form TvarMena chooses; names and titles are used trimmed, a NULL
-- counting as empty:
--   0  title before, first name, surname, then ", " and the title after when there is one
--      (a representative's name, udf_Zastupca)
--   1  title before, surname, first name, then ", " and the title after when there is one
--   2  first name, surname, then ", " and both titles (Titul) when there are any
--   3  surname, first name, then ", " and both titles when there are any (the list form Pr_Meno)
-- each left-trimmed. Any other form, NULL included, gives the text naming the invalid code.
-- One expression, so that the views, which call it on every row, get it inlined.
CREATE FUNCTION CeleMeno(Priezv bpchar, Meno bpchar, TitulPred bpchar, TitulZa bpchar, TvarMena integer)
    RETURNS bpchar LANGUAGE sql IMMUTABLE AS $$
    SELECT left(CASE TvarMena
                    WHEN 0 THEN ltrim(coalesce(trim(TitulPred), '') || ' ' || coalesce(trim(Meno), '') || ' '
                                      || coalesce(trim(Priezv), ''))
                                || CASE WHEN coalesce(trim(TitulZa), '') <> '' THEN ', ' || trim(TitulZa) ELSE '' END
                    WHEN 1 THEN ltrim(coalesce(trim(TitulPred), '') || ' ' || coalesce(trim(Priezv), '') || ' '
                                      || coalesce(trim(Meno), ''))
                                || CASE WHEN coalesce(trim(TitulZa), '') <> '' THEN ', ' || trim(TitulZa) ELSE '' END
                    WHEN 2 THEN ltrim(coalesce(trim(Meno), '') || ' ' || coalesce(trim(Priezv), ''))
                                || CASE WHEN coalesce(trim(TitulPred), '') <> '' OR coalesce(trim(TitulZa), '') <> ''
                                        THEN ', ' || Titul(TitulPred::bpchar, TitulZa::bpchar) ELSE '' END
                    WHEN 3 THEN ltrim(coalesce(trim(Priezv), '') || ' ' || coalesce(trim(Meno), ''))
                                || CASE WHEN coalesce(trim(TitulPred), '') <> '' OR coalesce(trim(TitulZa), '') <> ''
                                        THEN ', ' || Titul(TitulPred::bpchar, TitulZa::bpchar) ELSE '' END
                    ELSE 'Neplatný kód (' || coalesce(TvarMena::text, '') || ') pre funkciu "CeleMeno"'
                END, 90)
$$;
