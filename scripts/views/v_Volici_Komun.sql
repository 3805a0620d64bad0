-- Voters in municipal elections: every citizen of v_Volici_SR and the foreigners who chose to vote
-- here (Volby True); identical rows occur once.
CREATE VIEW v_Volici_Komun AS
SELECT Pr_Meno, RC1, RC2, RC, TP_Bez, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn,
       NazCObce, IdCObce, IdUlice, CisByt, CisBytI, IdAdresa, Obec, Okres, PSC, PCD, Priezv, Meno, TitulPred,
       TitulZa, Rodeny, DatNar, Svojpravny, Trest, ObcanSR, ObcanEU, Okrsok, Karta
  FROM v_Volici_SR
UNION
SELECT Pr_Meno, RC1, RC2, RC, TP_Bez, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn,
       NazCObce, IdCObce, IdUlice, CisByt, CisBytI, IdAdresa, Obec, Okres, PSC, PCD, Priezv, Meno, TitulPred,
       TitulZa, Rodeny, DatNar, Svojpravny, Trest, ObcanSR, ObcanEU, Okrsok, Karta
  FROM v_Volici_Cudz
 WHERE Volby = TRUE;
