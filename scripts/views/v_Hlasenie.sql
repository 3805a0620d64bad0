-- Every permanent residence, current or archived (departed, deceased), with its previous residence;
-- identical rows occur once. Tabulka names the table the row comes from.
CREATE VIEW v_Hlasenie AS
SELECT o.Priezv,
       o.Meno,
       o.Rodeny,
       o.TitulPred,
       o.TitulZa,
       o.DatNar,
       o.ZahrNar,
       o.MiestoNar,
       o.OkresNar,
       o.StatNar,
       Vek(o.DatNar, coalesce(o.DatUmr, current_date)) AS Vek,
       t.RC1,
       t.RC2,
       coalesce(t.PrveTP, FALSE) AS PrveTP,
       t.PrveTPIdx,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.NazCObce END AS NazCObce,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.CisDomu END AS CisDomu,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.NazUlica END AS NazUlica,
       CASE WHEN t.TP_Bez OR a.CisOrien IS NULL THEN NULL
            ELSE trim(a.CisOrien::text || coalesce(a.CisOrienZn, '')) END AS CisOrien,
       CASE WHEN t.TP_Bez THEN NULL ELSE t.CisByt END AS CisByt,
       a.Obec,
       a.Okres,
       t.DatPrihl,
       t.DatSkonc,
       coalesce(t.PrTP_Obec, '') AS PrTP_Obec,
       t.PrTP_Cast,
       t.PrTP_Ulica,
       t.PrTP_CisDomu,
       t.PrTP_CisOrien,
       t.PrTP_CisByt,
       t.PrTP_Okres,
       t.PrTP_Stat,
       t.PrTP_PSC,
       t.PrTP_Zahr,
       'TP' AS Tabulka
  FROM TP t
  LEFT JOIN Osoby o ON o.RC1 = t.RC1 AND o.RC2 = t.RC2
  LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa
UNION
SELECT Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, MiestoNar, OkresNar, StatNar,
       Vek(DatNar, coalesce(DatUmr, current_date)), RC1, RC2, coalesce(PrveTP, FALSE), PrveTPIdx, NazCObce,
       CisDomu, NazUlica, CisOrien, CisByt, Obec, Okres, DatPrihl, DatSkonc, coalesce(PrTP_Obec, ''), PrTP_Cast,
       PrTP_Ulica, PrTP_CisDomu, PrTP_CisOrien, PrTP_CisByt, PrTP_Okres, PrTP_Stat, PrTP_PSC, PrTP_Zahr, 'VyradTP'
  FROM v_TlacVyradTP
UNION
SELECT Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, MiestoNar, OkresNar, StatNar,
       Vek(DatNar, coalesce(DatUmr, current_date)), RC1, RC2, coalesce(PrveTP, FALSE), PrveTPIdx, NazCObce,
       CisDomu, NazUlica, CisOrien, CisByt, Obec, Okres, DatPrihl, DatSkonc, coalesce(PrTP_Obec, ''), PrTP_Cast,
       PrTP_Ulica, PrTP_CisDomu, PrTP_CisOrien, PrTP_CisByt, PrTP_Okres, PrTP_Stat, PrTP_PSC, PrTP_Zahr, 'VyradUM'
  FROM v_TlacVyradUM;
