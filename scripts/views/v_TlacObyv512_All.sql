-- Every move reported in the statistical report, one branch per kind of record (Kartoteka): an
-- arrival from another municipality or from abroad of a person who still lives here ("TP"), has died
-- ("UM") or has moved on ("VP"), and every departure abroad ("VO"). An arrival counts when it is not a
-- first registration (a NULL PrveTP leaves the row out) and the trimmed previous municipality differs
-- from the new one, or the person came from abroad. Identical rows occur once.
CREATE VIEW v_TlacObyv512_All AS
SELECT Priezv, Meno, TitulPred, TitulZa, DatNar, MiestoNar, OkresNar, StatNar, ZahrNar, Pohlavie, RodStav,
       Narodnost, RC1, RC2, RC, ObyvDatPrihl, PrveTP, PrTP_Obec, PrTP_Okres, PrTP_Stat, PrTP_Zahr, NvTP_Obec,
       NvTP_Okres, NvTP_Stat, NvTP_Zahr, Vzdel, Dovod, PorCis, Kartoteka, MM, YYYY, DatPrihl
  FROM v_Obyv512_TP
 WHERE PrveTP = FALSE AND (trim(NvTP_Obec) <> trim(PrTP_Obec) OR PrTP_Zahr = TRUE)
UNION
SELECT Priezv, Meno, TitulPred, TitulZa, DatNar, MiestoNar, OkresNar, StatNar, ZahrNar, Pohlavie, RodStav,
       Narodnost, RC1, RC2, RC, ObyvDatPrihl, PrveTP, PrTP_Obec, PrTP_Okres, PrTP_Stat, PrTP_Zahr, Obec,
       Okres, 'Slovenská republika', FALSE, Vzdel, Dovod, PorCis, 'UM', MM, YYYY, DatPrihl
  FROM v_TlacVyradUM
 WHERE PrveTP = FALSE AND (trim(Obec) <> trim(PrTP_Obec) OR PrTP_Zahr = TRUE)
UNION
SELECT Priezv, Meno, TitulPred, TitulZa, DatNar, MiestoNar, OkresNar, StatNar, ZahrNar, Pohlavie, RodStav,
       Narodnost, RC1, RC2, RC1 || '/' || trim(RC2), TP_DatPrihl, PrveTP, PrTP_Obec, PrTP_Okres, PrTP_Stat,
       PrTP_Zahr, TP_Obec, TP_Okres, 'Slovenská republika', FALSE, Vzdel_Prist, Dovod_Prist, PorCis_Prist, 'VP',
       to_char(TP_DatPrihl, 'MM'), date_part('year', TP_DatPrihl)::integer, TP_DatPrihl
  FROM VyradTP
 WHERE PrveTP = FALSE AND (trim(TP_Obec) <> trim(PrTP_Obec) OR PrTP_Zahr = TRUE)
UNION
SELECT Priezv, Meno, TitulPred, TitulZa, DatNar, MiestoNar, OkresNar, StatNar, ZahrNar, Pohlavie, RodStav,
       Narodnost, RC1, RC2, RC, ObyvDatPrihl, FALSE, Obec, Okres, Stat, Zahr, NvTP_Obec, NvTP_Okres, NvTP_Stat,
       NvTP_Zahr, Vzdel, Dovod, PorCis, 'VO', MM, YYYY, DatPrihl
  FROM v_TlacVyradTP
 WHERE NvTP_Zahr = TRUE;
