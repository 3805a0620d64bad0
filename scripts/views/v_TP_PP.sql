-- Current permanent and temporary residences together; identical rows occur once.
CREATE VIEW v_TP_PP AS
SELECT Pr_Meno, RC1, RC2, RC, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn, NazCObce,
       CisByt, IdAdresa, Obec, PSC, Priezv, Meno, TitulPred, TitulZa, DatNar, TP, PP, ZP
  FROM v_TP
UNION
SELECT Pr_Meno, RC1, RC2, RC, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn, NazCObce,
       CisByt, IdAdresa, Obec, PSC, Priezv, Meno, TitulPred, TitulZa, DatNar, TP, PP, ZP
  FROM v_PP;
