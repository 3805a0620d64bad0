-- Voters who are citizens with permanent residence (a NULL citizenship leaves the person out). Age,
-- legal capacity and sentence are not filtered here: the register application decides by DatNar,
-- Svojpravny and Trest. A residence without an address of its own shows the office's municipality
-- (OcU_Obec, read once per query), empty street and part names and no other address data.
CREATE VIEW v_Volici_SR AS
SELECT CeleMeno(o.Priezv::bpchar, o.Meno::bpchar, o.TitulPred::bpchar, o.TitulZa::bpchar, 3) AS Pr_Meno,
       r.RC1,
       r.RC2,
       r.RC1 || '/' || trim(r.RC2) AS RC,
       r.TP_Bez,
       CASE WHEN r.TP_Bez THEN (SELECT OcU_Obec()) ELSE a.CObce_Obec END AS CObce_Obec,
       CASE WHEN r.TP_Bez THEN NULL ELSE a.CisDomu END AS CisDomu,
       CASE WHEN r.TP_Bez THEN NULL ELSE a.Adresa END AS Adresa,
       CASE WHEN r.TP_Bez THEN NULL ELSE a.TrPor END AS TrPor,
       CASE WHEN r.TP_Bez THEN '' ELSE a.NazUlica END AS NazUlica,
       CASE WHEN r.TP_Bez THEN NULL ELSE a.CisOrien END AS CisOrien,
       CASE WHEN r.TP_Bez THEN NULL ELSE a.CisOrienZn END AS CisOrienZn,
       CASE WHEN r.TP_Bez THEN '' ELSE a.NazCObce END AS NazCObce,
       CASE WHEN r.TP_Bez THEN NULL ELSE a.IdCObce END AS IdCObce,
       CASE WHEN r.TP_Bez THEN NULL ELSE a.IdUlice END AS IdUlice,
       CASE WHEN r.TP_Bez THEN NULL ELSE r.CisByt END AS CisByt,
       CASE WHEN r.TP_Bez THEN NULL ELSE udf_StrToInt(coalesce(trim(r.CisByt), '')::bpchar) END AS CisBytI,
       CASE WHEN r.TP_Bez THEN NULL ELSE r.IdAdresa END AS IdAdresa,
       CASE WHEN r.TP_Bez THEN NULL ELSE a.PSC END AS PSC,
       CASE WHEN r.TP_Bez THEN NULL ELSE a.PCD END AS PCD,
       a.Obec,
       a.Okres,
       o.Priezv,
       o.Meno,
       o.TitulPred,
       o.TitulZa,
       o.Rodeny,
       o.DatNar,
       coalesce(o.Svojpravny, TRUE) AS Svojpravny,
       coalesce(o.Trest, 0) AS Trest,
       coalesce(o.ObcanSR, TRUE) AS ObcanSR,
       coalesce(o.ObcanEU, FALSE) AS ObcanEU,
       coalesce(a.Okrsok, 0) AS Okrsok,
       'TP' AS Karta,
       coalesce(r.NevoliEP, FALSE) AS NevoliEP
  FROM TP r
  LEFT JOIN Osoby o ON o.RC1 = r.RC1 AND o.RC2 = r.RC2
  LEFT JOIN v_Adresy a ON a.IdAdresa = r.IdAdresa
 WHERE o.ObcanSR = TRUE;
