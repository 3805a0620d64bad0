-- Residences abroad with the person; Nepl tells that the residence has ended.
CREATE VIEW v_ZP AS
SELECT o.Pr_Meno,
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
