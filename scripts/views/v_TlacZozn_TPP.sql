-- Both printed lists in one: a person with both residences has two rows, marked by Pobyt.
CREATE VIEW v_TlacZozn_TPP AS
SELECT Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, MiestoNar, OkresNar, StatNar, Narodnost, Pohlavie,
       RodStav, DatZmRodStav, Trest, Svojpravny, COP, VydalOP, Vek, RC1, RC2, IdCObce, NazCObce, TrPor, CisDomu,
       NazUlica, CisOrien, CisOrienZn, CisByt, CisBytI, PCD, PSC, Obec, IdKU, KUNazov, DatPrihl, DatSkonc,
       TP, PP, 'TP' AS Pobyt
  FROM v_TlacZozn_TP
UNION ALL
SELECT Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, MiestoNar, OkresNar, StatNar, Narodnost, Pohlavie,
       RodStav, DatZmRodStav, Trest, Svojpravny, COP, VydalOP, Vek, RC1, RC2, IdCObce, NazCObce, TrPor, CisDomu,
       NazUlica, CisOrien, CisOrienZn, CisByt, CisBytI, PCD, PSC, Obec, IdKU, KUNazov, DatPrihl, DatSkonc,
       TP, PP, 'PP'
  FROM v_TlacZozn_PP;
