-- Residences abroad with the person; Nepl tells that the residence has ended.
-- The list name is v_RO_Osoby's, built on the joined row (see README.md).
CREATE VIEW v_ZP AS
SELECT CASE WHEN o.RC1 IS NOT NULL
            THEN CeleMeno(o.Priezv::bpchar, o.Meno::bpchar, o.TitulPred::bpchar, o.TitulZa::bpchar, 3) END AS Pr_Meno,
       z.RC1,
       z.RC2,
       z.RC1 || '/' || trim(z.RC2) AS RC,
       z.Obec,
       z.Stat,
       z.PobytOd,
       z.PobytDo,
       o.TP,
       coalesce(z.PobytDo < current_date, FALSE) AS Nepl,
       o.PP,
       o.ZP,
       o.TitulPred,
       o.Meno,
       o.Priezv,
       o.TitulZa,
       Vek(o.DatNar, current_date) AS Vek
  FROM ZP z
  LEFT JOIN v_RO_Osoby o ON o.RC1 = z.RC1 AND o.RC2 = z.RC2;
