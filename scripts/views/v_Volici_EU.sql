-- Voters in elections to the European Parliament: every citizen of v_Volici_SR (first elections
-- "2004") and the foreigners who chose to vote here (VolbyEP True); identical rows occur once.
CREATE VIEW v_Volici_EU AS
SELECT Pr_Meno, RC1, RC2, RC, TP_Bez, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn,
       NazCObce, IdCObce, IdUlice, CisByt, CisBytI, IdAdresa, Obec, Okres, PSC, PCD, Priezv, Meno, TitulPred,
       TitulZa, Rodeny, DatNar, Svojpravny, Trest, ObcanSR, ObcanEU, Okrsok, '2004' AS PrveVolbyEP, Karta,
       NevoliEP
  FROM v_Volici_SR
UNION
SELECT Pr_Meno, RC1, RC2, RC, TP_Bez, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn,
       NazCObce, IdCObce, IdUlice, CisByt, CisBytI, IdAdresa, Obec, Okres, PSC, PCD, Priezv, Meno, TitulPred,
       TitulZa, Rodeny, DatNar, Svojpravny, Trest, ObcanSR, ObcanEU, Okrsok, PrveVolbyEP, Karta, FALSE
  FROM v_Volici_Cudz
 WHERE VolbyEP = TRUE;
