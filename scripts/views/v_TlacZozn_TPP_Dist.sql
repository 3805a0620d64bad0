-- One row per resident for the printed list: every permanent resident, and a temporary resident
-- only when the person's TP flag is False (a NULL flag leaves the row out).
CREATE VIEW v_TlacZozn_TPP_Dist AS
SELECT Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, MiestoNar, OkresNar, StatNar, Narodnost, Pohlavie,
       RodStav, DatZmRodStav, Trest, Svojpravny, COP, VydalOP, Vek, RC1, RC2, NazCObce, TrPor, CisDomu, NazUlica,
       CisOrien, CisOrienZn, CisByt, CisBytI, PCD, PSC, Obec, IdKU, KUNazov, DatPrihl, DatSkonc, TP, PP
  FROM v_TlacZozn_TP
UNION ALL
SELECT Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, MiestoNar, OkresNar, StatNar, Narodnost, Pohlavie,
       RodStav, DatZmRodStav, Trest, Svojpravny, COP, VydalOP, Vek, RC1, RC2, NazCObce, TrPor, CisDomu, NazUlica,
       CisOrien, CisOrienZn, CisByt, CisBytI, PCD, PSC, Obec, IdKU, KUNazov, DatPrihl, DatSkonc, TP, PP
  FROM v_TlacZozn_PP
 WHERE TP = FALSE;
