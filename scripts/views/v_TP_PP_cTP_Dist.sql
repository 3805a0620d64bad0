-- One row per resident, foreigners included (read by udf_Zastupca): by the permanent address, by
-- the temporary one for a person whose TP flag is False, and every foreigner's permanent residence
-- with the flags given as False. Identical rows occur once.
CREATE VIEW v_TP_PP_cTP_Dist AS
SELECT Pr_Meno, RC1, RC2, RC, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn, CisByt,
       CisBytI, NazCObce, Obec, PSC, Priezv, Meno, TitulPred, TitulZa, Vek, TP, PP, ZP
  FROM v_TP
UNION
SELECT Pr_Meno, RC1, RC2, RC, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn, CisByt,
       CisBytI, NazCObce, Obec, PSC, Priezv, Meno, TitulPred, TitulZa, Vek, TP, PP, ZP
  FROM v_PP
 WHERE TP = FALSE
UNION
SELECT Pr_Meno, RC1, RC2, RC, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn, CisByt,
       CisBytI, NazCObce, Obec, PSC, Priezv, Meno, TitulPred, TitulZa, Vek, FALSE, FALSE, FALSE
  FROM v_cTP;
