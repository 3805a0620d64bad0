-- Permanent residences with the person and the address. A residence registered without an address
-- (TP_Bez) carries the office's address: its building, street and flat columns are NULL, its
-- municipality is the office's (OcU_Obec, read once per query), while Obec, PSC, IdKU and KUNazov still
-- come from the address the row carries. The masked IdAdresa is indexed (indexes.sql), so that a
-- lookup by address stays an index scan.
-- The list name is v_RO_Osoby's, built on the joined row (see README.md).
CREATE VIEW v_TP AS
SELECT CASE WHEN o.RC1 IS NOT NULL
            THEN CeleMeno(o.Priezv::bpchar, o.Meno::bpchar, o.TitulPred::bpchar, o.TitulZa::bpchar, 3) END AS Pr_Meno,
       t.RC1,
       t.RC2,
       t.RC1 || '/' || trim(t.RC2) AS RC,
       t.TP_Bez,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Obec()) ELSE a.CObce_Obec END AS CObce_Obec,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.CisDomu END AS CisDomu,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.Adresa END AS Adresa,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.TrPor END AS TrPor,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.NazUlica END AS NazUlica,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.CisOrien END AS CisOrien,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.CisOrienZn END AS CisOrienZn,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.NazCObce END AS NazCObce,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.IdCObce END AS IdCObce,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.IdUlice END AS IdUlice,
       CASE WHEN t.TP_Bez THEN NULL ELSE t.CisByt END AS CisByt,
       CASE WHEN t.TP_Bez THEN NULL ELSE udf_StrToInt(coalesce(trim(t.CisByt), '')::bpchar) END AS CisBytI,
       CASE WHEN t.TP_Bez THEN NULL ELSE t.IdAdresa END AS IdAdresa,
       a.Obec,
       a.PSC,
       o.Priezv,
       o.Meno,
       o.TitulPred,
       o.TitulZa,
       o.DatNar,
       a.IdKU,
       a.KUNazov,
       Vek(o.DatNar, current_date) AS Vek,
       o.TP,
       o.PP,
       o.ZP
  FROM TP t
  LEFT JOIN v_RO_Osoby o ON o.RC1 = t.RC1 AND o.RC2 = t.RC2
  LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa;
