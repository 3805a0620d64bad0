-- Ended residences abroad, from the archived copies.
CREATE VIEW v_VyradZP AS
SELECT CeleMeno(v.Priezv::bpchar, v.Meno::bpchar, v.TitulPred::bpchar, v.TitulZa::bpchar, 3) AS Pr_Meno,
       v.RC1,
       v.RC2,
       v.RC1 || '/' || trim(v.RC2) AS RC,
       v.ZP_Obec AS Obec,
       v.ZP_Stat AS Stat,
       Vek(v.DatNar, coalesce(v.DatUmr, current_date)) AS Vek,
       v.ZP_PobytOd AS DatPrihl,
       v.ZP_DatSkonc AS DatSkonc
  FROM VyradZP v;
