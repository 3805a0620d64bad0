-- The name and address of a representative (the father or mother of a person being printed), by
-- birth number, from the person's first row in v_TP_PP_cTP_Dist: the name in form 0 of CeleMeno, ", "
-- and the address in one of three shapes, the first that applies:
--   with a street:                  'Hlavná 12/5, 98401  T'  (Ul_cDomu_cOrien, postal code, municipality)
--   with a part of the municipality: 'Dolná Ves 123, 98401  T'
--   otherwise:                       'T 123,98401'          (no blank after the comma)
-- The comma before the postal code is left out when there is none. An empty text when the birth
-- number is not in the view.
CREATE FUNCTION udf_Zastupca("@RC1" bpchar, "@RC2" bpchar) RETURNS bpchar LANGUAGE plpgsql STABLE AS $$
DECLARE
    person_rc1 char(6) := "@RC1";
    person_rc2 char(4) := "@RC2";
    r record;
    comma text;
    name text;
    address text;
BEGIN
    SELECT z.Priezv, z.Meno, z.TitulPred, z.TitulZa, z.Obec, z.NazCObce, z.NazUlica, z.CisDomu,
           cOr_Zn(z.CisOrien::integer, z.CisOrienZn::bpchar) AS cOrien, z.PSC
      INTO r
      FROM v_TP_PP_cTP_Dist z
     WHERE z.RC1 = person_rc1 AND z.RC2 = person_rc2
     LIMIT 1;
    IF NOT FOUND THEN
        RETURN '';
    END IF;
    comma := CASE WHEN coalesce(trim(r.PSC), '') <> '' THEN ',' ELSE '' END;
    name := left(trim(CeleMeno(r.Priezv::bpchar, r.Meno::bpchar, r.TitulPred::bpchar, r.TitulZa::bpchar,
                               0::integer)), 83);
    address := left(CASE
        WHEN coalesce(trim(r.NazUlica), '') <> '' THEN
            trim(trim(Ul_cDomu_cOrien(r.NazUlica::bpchar, r.CisDomu::integer, r.cOrien::bpchar)) || comma || ' '
                 || coalesce(trim(r.PSC), '') || '  ' || coalesce(trim(r.Obec), ''))
        WHEN coalesce(trim(r.NazCObce), '') <> '' THEN
            trim(trim(r.NazCObce) || ' ' || coalesce(r.CisDomu::text, '') || comma || ' '
                 || coalesce(trim(r.PSC), '') || '  ' || coalesce(trim(r.Obec), ''))
        ELSE
            trim(coalesce(trim(r.Obec), '') || ' ' || coalesce(r.CisDomu::text, '') || comma
                 || coalesce(trim(r.PSC), ''))
        END, 100);
    RETURN left(rtrim(name) || ', ' || rtrim(address), 100);
END
$$;
