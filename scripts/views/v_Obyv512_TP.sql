-- Current permanent residences as records of the statistical report on moves (the arrival). A
-- residence without an address of its own names the office's municipality (OcU_Obec, read once per
-- query).
CREATE VIEW v_Obyv512_TP AS
SELECT o.Priezv,
       o.Meno,
       o.Rodeny,
       trim(o.TitulPred) AS TitulPred,
       trim(o.TitulZa) AS TitulZa,
       o.DatNar,
       o.MiestoNar,
       o.OkresNar,
       o.StatNar,
       o.ZahrNar,
       o.Pohlavie,
       o.RodStav,
       o.Narodnost,
       t.RC1,
       t.RC2,
       t.RC1 || '/' || trim(t.RC2) AS RC,
       t.DatPrihl AS ObyvDatPrihl,
       t.PrveTP,
       t.PrTP_Obec,
       t.PrTP_Okres,
       t.PrTP_Stat,
       t.PrTP_Zahr,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Obec()) ELSE a.Obec END AS NvTP_Obec,
       a.Okres AS NvTP_Okres,
       'Slovenská republika' AS NvTP_Stat,
       FALSE AS NvTP_Zahr,
       t.Vzdel,
       t.Dovod,
       t.PorCis,
       'TP' AS Kartoteka,
       to_char(t.DatPrihl, 'MM') AS MM,
       date_part('year', t.DatPrihl)::integer AS YYYY,
       t.DatPrihl
  FROM TP t
  LEFT JOIN Osoby o ON o.RC1 = t.RC1 AND o.RC2 = t.RC2
  LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa;
