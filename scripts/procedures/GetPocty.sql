-- The register's counts: permanent residences, temporary residences, persons with a permanent or
-- only a temporary residence (the rows of v_TP_PP_Dist), foreigners. Always one row.
--
-- v_TP_PP_Dist is every TP row (one per person) and the PP rows of persons whose TP flag is FALSE; its
-- rows are counted here from the tables, which gives the same number without joining every address
-- to the code lists (and without needing the code-list dictionary). Both branches hold one row per
-- birth number, and the union could merge a TP row with a PP row only for a person whose TP flag is
-- FALSE while a TP row exists, which the registration never leaves behind.
CREATE FUNCTION GetPocty() RETURNS TABLE (TP integer, PP integer, TPP integer, cTP integer)
    LANGUAGE plpgsql AS $$
DECLARE
    tp_count integer := (SELECT count(*) FROM TP t);
BEGIN
    RETURN QUERY
        SELECT tp_count,
               (SELECT count(*) FROM PP p)::integer,
               tp_count + (SELECT count(*) FROM PP p JOIN Osoby o ON o.RC1 = p.RC1 AND o.RC2 = p.RC2
                            WHERE o.TP IS FALSE)::integer,
               (SELECT count(*) FROM cTP c)::integer;
END
$$;
