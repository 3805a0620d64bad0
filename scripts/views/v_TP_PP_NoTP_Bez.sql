-- Current residences that have an address of their own: permanent ones registered with an address,
-- and every temporary one; identical rows occur once.
CREATE VIEW v_TP_PP_NoTP_Bez AS
SELECT Pr_Meno, RC1, RC2, RC, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn, NazCObce,
       CisByt, CisBytI, IdAdresa, Obec, PSC, Priezv, Meno, TitulPred, TitulZa, DatNar, TP, PP, ZP
  FROM v_TP
 WHERE TP_Bez = FALSE
UNION
SELECT Pr_Meno, RC1, RC2, RC, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn, NazCObce,
       CisByt, CisBytI, IdAdresa, Obec, PSC, Priezv, Meno, TitulPred, TitulZa, DatNar, TP, PP, ZP
  FROM v_PP;
