-- Every person with the list form of the name (surname, first name, titles).
CREATE VIEW v_RO_Osoby AS
SELECT o.RC1,
       o.RC2,
       o.TitulPred,
       o.Meno,
       o.Priezv,
       o.TitulZa,
       o.Rodeny,
       CeleMeno(o.Priezv::bpchar, o.Meno::bpchar, o.TitulPred::bpchar, o.TitulZa::bpchar, 3) AS Pr_Meno,
       o.DatNar,
       o.TP,
       o.PP,
       o.ZP
  FROM Osoby o;
