-- Every person with the actual presence of each kind of residence (sp_RA_Pobyty copies the four
-- values into the person's flags). Each test is one probe of the residence table's key.
CREATE VIEW v_TP_PP_ZP_Je AS
SELECT o.RC1,
       o.RC2,
       o.Priezv,
       o.Meno,
       o.TitulPred,
       o.TitulZa,
       o.DatNar,
       o.OtecRC1,
       o.OtecRC2,
       o.MatkaRC1,
       o.MatkaRC2,
       o.ManzRC1,
       o.ManzRC2,
       EXISTS (SELECT FROM TP t WHERE t.RC1 = o.RC1 AND t.RC2 = o.RC2) AS TP_Je,
       EXISTS (SELECT FROM PP p WHERE p.RC1 = o.RC1 AND p.RC2 = o.RC2) AS PP_Je,
       EXISTS (SELECT FROM ZP z WHERE z.RC1 = o.RC1 AND z.RC2 = o.RC2) AS ZP_Je,
       EXISTS (SELECT FROM cTP c WHERE c.RC1 = o.RC1 AND c.RC2 = o.RC2) AS cTP_Je
  FROM Osoby o;
