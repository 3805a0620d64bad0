-- Temporary residences with the person and the address; Nepl tells that the residence has ended
-- (its end date is before today).
-- The list name is v_RO_Osoby's, built on the joined row (see README.md).
CREATE VIEW v_PP AS
SELECT CASE WHEN o.RC1 IS NOT NULL
            THEN CeleMeno(o.Priezv::bpchar, o.Meno::bpchar, o.TitulPred::bpchar, o.TitulZa::bpchar, 3) END AS Pr_Meno,
       p.RC1,
       p.RC2,
       p.RC1 || '/' || trim(p.RC2) AS RC,
       a.CObce_Obec,
       a.CisDomu,
       a.Adresa,
       a.TrPor,
       a.NazUlica,
       a.CisOrien,
       a.CisOrienZn,
       p.PP_Do,
       coalesce(p.PP_Do < current_date, FALSE) AS Nepl,
       a.NazCObce,
       a.IdCObce,
       a.IdUlice,
       p.CisByt,
       udf_StrToInt(coalesce(trim(p.CisByt), '')::bpchar) AS CisBytI,
       p.IdAdresa,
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
  FROM PP p
  LEFT JOIN v_RO_Osoby o ON o.RC1 = p.RC1 AND o.RC2 = p.RC2
  LEFT JOIN v_Adresy a ON a.IdAdresa = p.IdAdresa;
