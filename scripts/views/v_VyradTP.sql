-- Ended permanent residences, from the archived copies of the names and the address, with the new
-- permanent residence. A residence that had no address of its own shows the archived municipality
-- and no address.
CREATE VIEW v_VyradTP AS
SELECT CeleMeno(v.Priezv::bpchar, v.Meno::bpchar, v.TitulPred::bpchar, v.TitulZa::bpchar, 3) AS Pr_Meno,
       v.RC1,
       v.RC2,
       v.RC1 || '/' || trim(v.RC2) AS RC,
       CASE WHEN v.TP_Bez THEN v.TP_Obec
            WHEN coalesce(trim(v.TP_Cast), '') <> '' THEN v.TP_Cast
            ELSE v.TP_Obec
       END AS CObce_Obec,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_CisDomu END AS CisDomu,
       CASE WHEN v.TP_Bez THEN NULL
            ELSE trim(coalesce(trim(v.TP_Ulica), '') || ' ' || coalesce(v.TP_CisOrien::text, '')
                      || coalesce(trim(v.TP_CisOrienZn), ''))
       END AS Adresa,
       coalesce(c.TrPor, 0) AS TrPor,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_Ulica END AS Ulica,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_CisOrien END AS CisOrien,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_CisOrienZn END AS CisOrienZn,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_CisByt END AS CisByt,
       CASE WHEN v.TP_Bez THEN NULL ELSE udf_StrToInt(coalesce(trim(v.TP_CisByt), '')::bpchar) END AS CisBytI,
       v.TP_DatPrihl AS DatPrihl,
       v.TP_DatSkonc AS DatSkonc,
       Vek(v.DatNar, coalesce(v.DatUmr, current_date)) AS Vek,
       v.NvTP_Obec,
       v.NvTP_Cast,
       v.NvTP_CisDomu,
       v.NvTP_Ulica,
       v.NvTP_CisOrien
  FROM VyradTP v
  LEFT JOIN v_Casti_Obce c ON coalesce(c.NazCObce, '') = coalesce(v.TP_Cast, '');
