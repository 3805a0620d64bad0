-- One row per resident: by the permanent address, or by the temporary one for a person whose TP flag
-- is False (a NULL flag leaves the temporary row out).
CREATE VIEW v_TP_PP_Dist AS
SELECT Pr_Meno, RC1, RC2, RC, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn, NazCObce,
       Obec, PSC, Priezv, Meno, TitulPred, TitulZa, TP, PP, ZP
  FROM v_TP
UNION
SELECT Pr_Meno, RC1, RC2, RC, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn, NazCObce,
       Obec, PSC, Priezv, Meno, TitulPred, TitulZa, TP, PP, ZP
  FROM v_PP
 WHERE TP = FALSE;
