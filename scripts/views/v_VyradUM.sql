-- Deceased persons with their last permanent residence, from the archived copies; the age is the age
-- at death. Only the part-or-municipality column depends on TP_Bez.
CREATE VIEW v_VyradUM AS
SELECT CeleMeno(v.Priezv::bpchar, v.Meno::bpchar, v.TitulPred::bpchar, v.TitulZa::bpchar, 3) AS Pr_Meno,
       v.RC1,
       v.RC2,
       v.RC1 || '/' || trim(v.RC2) AS RC,
       CASE WHEN v.TP_Bez THEN v.TP_Obec
            WHEN coalesce(trim(v.TP_Cast), '') <> '' THEN v.TP_Cast
            ELSE v.TP_Obec
       END AS CObce_Obec,
       v.TP_CisDomu AS CisDomu,
       trim(coalesce(trim(v.TP_Ulica), '') || ' ' || coalesce(v.TP_CisOrien::text, '')
            || coalesce(trim(v.TP_CisOrienZn), '')) AS Adresa,
       coalesce(c.TrPor, 0) AS TrPor,
       v.TP_Ulica AS Ulica,
       v.TP_CisOrien AS CisOrien,
       v.TP_CisOrienZn AS CisOrienZn,
       v.TP_CisByt AS CisByt,
       udf_StrToInt(coalesce(trim(v.TP_CisByt), '')::bpchar) AS CisBytI,
       Vek(v.DatNar, coalesce(v.DatUmr, current_date)) AS Vek,
       v.TP_DatPrihl AS DatPrihl,
       v.DatUmr AS DatSkonc
  FROM VyradUM v
  LEFT JOIN v_Casti_Obce c ON coalesce(c.NazCObce, '') = coalesce(v.TP_Cast, '');
