-- Ended temporary residences, from the archived copies of the names and the address. The part of
-- the municipality is found by its name (NULL as empty) for its sort order; a name that no longer
-- exists gives TrPor 0.
CREATE VIEW v_VyradPP AS
SELECT CeleMeno(v.Priezv::bpchar, v.Meno::bpchar, v.TitulPred::bpchar, v.TitulZa::bpchar, 3) AS Pr_Meno,
       v.RC1,
       v.RC2,
       v.RC1 || '/' || trim(v.RC2) AS RC,
       CASE WHEN coalesce(trim(v.PP_Cast), '') <> '' THEN v.PP_Cast ELSE v.PP_Obec END AS CObce_Obec,
       v.PP_CisDomu AS CisDomu,
       trim(coalesce(trim(v.PP_Ulica), '') || ' ' || coalesce(v.PP_CisOrien::text, '')
            || coalesce(trim(v.PP_CisOrienZn), '')) AS Adresa,
       coalesce(c.TrPor, 0) AS TrPor,
       v.PP_Ulica AS Ulica,
       v.PP_CisOrien AS CisOrien,
       v.PP_CisOrienZn AS CisOrienZn,
       v.PP_CisByt AS CisByt,
       udf_StrToInt(coalesce(trim(v.PP_CisByt), '')::bpchar) AS CisBytI,
       Vek(v.DatNar, coalesce(v.DatUmr, current_date)) AS Vek,
       v.PP_DatPrihl AS DatPrihl,
       v.PP_DatSkonc AS DatSkonc
  FROM VyradPP v
  LEFT JOIN v_Casti_Obce c ON coalesce(c.NazCObce, '') = coalesce(v.PP_Cast, '');
