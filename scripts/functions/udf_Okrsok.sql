-- The electoral district of an address, by the office's OkrskyDef: 0 the whole municipality is
-- district 1; 1 the rules of Okr_Def; anything else (NULL included) the district given. Like every
-- lookup of the office's settings, it gives NULL while OcU has no row. The address triggers store
-- the result in Adresy.Okrsok.
--
-- The rules are read in Pc order; a matching rule sets the result to its Okrsok, a rule of an unknown
-- kind (IdentUl other than 0, 1, 2, or NULL) clears it, any other rule leaves it. So the result is
-- decided by the last rule, in Pc order, that matches or clears. A rule matches:
--   0  on IdCObce, with CisDomu within CisDomu_Od..CisDomu_Do;
--   1  on IdUlica, either without an orientation number and without a lower bound, or with an
--      orientation number within the bounds, where a missing lower bound is open and a missing upper
--      bound never matches;
--   2  on IdUlica, with CisDomu within CisDomu_Od..CisDomu_Do;
-- and, where a number is compared, when its parity is allowed (CisDomu_P even, CisDomu_N odd). A
-- NULL never matches a bound or a parity.
CREATE FUNCTION udf_Okrsok("@IdCObce" bpchar, "@CisDomu" integer, "@IdUlica" bpchar, "@CisOrien" integer,
                           "@Okrsok" integer)
    RETURNS smallint LANGUAGE plpgsql STABLE AS $$
DECLARE
    part char(4) := "@IdCObce";
    house integer := "@CisDomu";
    street char(4) := "@IdUlica";
    orientation integer := "@CisOrien";
    given smallint := "@Okrsok";
    method smallint;
BEGIN
    SELECT o.OkrskyDef INTO method FROM OcU o LIMIT 1;
    IF NOT FOUND THEN
        RETURN NULL;
    ELSIF method = 0 THEN
        RETURN 1;
    ELSIF method IS DISTINCT FROM 1 THEN
        RETURN given;
    END IF;
    RETURN (SELECT CASE WHEN d.IdentUl IN (0, 1, 2) THEN d.Okrsok END
              FROM Okr_Def d
             WHERE d.IdentUl IS NULL OR d.IdentUl NOT IN (0, 1, 2)
                OR (d.IdentUl = 0 AND d.IdCObce = part
                    AND house BETWEEN d.CisDomu_Od AND d.CisDomu_Do
                    AND CASE WHEN house % 2 = 0 THEN d.CisDomu_P ELSE d.CisDomu_N END)
                OR (d.IdentUl = 1 AND d.IdUlica = street
                    AND ((orientation IS NULL AND d.CisDomu_Od IS NULL)
                         OR (orientation IS NOT NULL
                             AND (d.CisDomu_Od IS NULL OR d.CisDomu_Od <= orientation)
                             AND d.CisDomu_Do >= orientation
                             AND CASE WHEN orientation % 2 = 0 THEN d.CisDomu_P ELSE d.CisDomu_N END)))
                OR (d.IdentUl = 2 AND d.IdUlica = street
                    AND house BETWEEN d.CisDomu_Od AND d.CisDomu_Do
                    AND CASE WHEN house % 2 = 0 THEN d.CisDomu_P ELSE d.CisDomu_N END)
             ORDER BY d.Pc DESC
             LIMIT 1);
END
$$;
-- The Adresy triggers call it with the rights of whoever writes Adresy, so anybody may execute it;
-- it reads OcU and Okr_Def with the caller's own rights.
GRANT EXECUTE ON FUNCTION udf_Okrsok(bpchar, integer, bpchar, integer, integer) TO PUBLIC;
