-- Foreigners' permanent residences, shaped like v_TP (masking by cTP.TP_Bez), with their electoral
-- data. The residence triggers test for a foreigner in cTP itself, never through this view.
-- The list name is v_RO_Osoby's, built on the joined row (see README.md).
CREATE VIEW v_cTP AS
SELECT CASE WHEN o.RC1 IS NOT NULL
            THEN CeleMeno(o.Priezv::bpchar, o.Meno::bpchar, o.TitulPred::bpchar, o.TitulZa::bpchar, 3) END AS Pr_Meno,
       c.RC1,
       c.RC2,
       c.RC1 || '/' || trim(c.RC2) AS RC,
       c.TP_Bez,
       CASE WHEN c.TP_Bez THEN (SELECT OcU_Obec()) ELSE a.CObce_Obec END AS CObce_Obec,
       CASE WHEN c.TP_Bez THEN NULL ELSE a.CisDomu END AS CisDomu,
       CASE WHEN c.TP_Bez THEN NULL ELSE a.Adresa END AS Adresa,
       CASE WHEN c.TP_Bez THEN NULL ELSE a.TrPor END AS TrPor,
       CASE WHEN c.TP_Bez THEN NULL ELSE a.NazUlica END AS NazUlica,
       CASE WHEN c.TP_Bez THEN NULL ELSE a.CisOrien END AS CisOrien,
       CASE WHEN c.TP_Bez THEN NULL ELSE a.CisOrienZn END AS CisOrienZn,
       CASE WHEN c.TP_Bez THEN NULL ELSE a.NazCObce END AS NazCObce,
       CASE WHEN c.TP_Bez THEN NULL ELSE a.IdCObce END AS IdCObce,
       CASE WHEN c.TP_Bez THEN NULL ELSE a.IdUlice END AS IdUlice,
       CASE WHEN c.TP_Bez THEN NULL ELSE c.CisByt END AS CisByt,
       CASE WHEN c.TP_Bez THEN NULL ELSE udf_StrToInt(coalesce(trim(c.CisByt), '')::bpchar) END AS CisBytI,
       CASE WHEN c.TP_Bez THEN NULL ELSE c.IdAdresa END AS IdAdresa,
       a.Obec,
       a.PSC,
       o.Priezv,
       o.Meno,
       o.TitulPred,
       o.TitulZa,
       o.Rodeny,
       o.DatNar,
       Vek(o.DatNar, current_date) AS Vek,
       c.Volby,
       c.VolbyEP,
       c.VolObvSt,
       c.ZiadostDna,
       c.PrveVolbyEP
  FROM cTP c
  LEFT JOIN v_RO_Osoby o ON o.RC1 = c.RC1 AND o.RC2 = c.RC2
  LEFT JOIN v_Adresy a ON a.IdAdresa = c.IdAdresa;
