-- The printable record of a permanent residence: the person, the address as printable texts, the
-- previous permanent residence and the data of the report on the move. The new-residence columns
-- (NvTP_...) repeat the current address. A residence without an address of its own prints the
-- office's municipality (OcU_Obec, read once per query) and no building, street, flat or postal
-- data. The representative (Zastupca) is looked up only for a person represented by a parent.
CREATE VIEW v_TlacTP AS
SELECT o.Priezv,
       o.Meno,
       o.Rodeny,
       trim(o.TitulPred) AS TitulPred,
       trim(o.TitulZa) AS TitulZa,
       trim(coalesce(trim(o.TitulPred), '') || ' ' || coalesce(trim(o.TitulZa), '')) AS Titul,
       o.DatNar,
       o.MiestoNar,
       o.OkresNar,
       o.StatNar,
       o.ZahrNar,
       o.Pohlavie,
       o.RodStav,
       o.Narodnost,
       o.COP,
       o.VydalOP,
       o.KodZastupca,
       CASE o.KodZastupca
            WHEN 1 THEN udf_Zastupca(o.OtecRC1::bpchar, o.OtecRC2::bpchar)
            WHEN 2 THEN udf_Zastupca(o.MatkaRC1::bpchar, o.MatkaRC2::bpchar)
            ELSE o.Zastupca
       END AS Zastupca,
       o.DatUmr,
       o.MiestoUmr,
       t.RC1,
       t.RC2,
       t.RC1 || '/' || trim(t.RC2) AS RC,
       t.TP_Bez,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Obec()) ELSE a.Obec END AS Obec,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.NazCObce END AS NazCObce,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.CisDomu END AS CisDomu,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.NazUlica END AS NazUlica,
       CASE WHEN t.TP_Bez OR a.CisOrien IS NULL THEN NULL
            ELSE trim(a.CisOrien::text || coalesce(a.CisOrienZn, '')) END AS CisOrien,
       CASE WHEN t.TP_Bez THEN NULL ELSE t.CisByt END AS CisByt,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.PCD END AS PCD,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.PSC END AS PSC,
       a.Okres,
       'Slovenská republika' AS Stat,
       FALSE AS Zahr,
       t.DatPrihl,
       t.DatPrihl AS ObyvDatPrihl,
       t.DatSkonc,
       t.DatSkonc AS PotvrdDatSkonc,
       t.PrveTP,
       t.PrTP_Obec,
       t.PrTP_Cast,
       t.PrTP_Ulica,
       t.PrTP_CisDomu,
       t.PrTP_CisOrien,
       t.PrTP_CisByt,
       t.PrTP_Okres,
       t.PrTP_Stat,
       t.PrTP_PSC,
       t.PrTP_Zahr,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Obec()) ELSE a.Obec END AS NvTP_Obec,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.NazCObce END AS NvTP_Cast,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.NazUlica END AS NvTP_Ulica,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.CisDomu END AS NvTP_CisDomu,
       CASE WHEN t.TP_Bez OR a.CisOrien IS NULL THEN NULL
            ELSE trim(a.CisOrien::text || coalesce(a.CisOrienZn, '')) END AS NvTP_CisOrien,
       CASE WHEN t.TP_Bez THEN NULL ELSE t.CisByt END AS NvTP_CisByt,
       a.Okres AS NvTP_Okres,
       'Slovenská republika' AS NvTP_Stat,
       FALSE AS NvTP_Zahr,
       t.Vzdel,
       t.Dovod,
       t.PorCis,
       to_char(t.DatPrihl, 'MM') AS MM,
       date_part('year', t.DatPrihl)::integer AS YYYY,
       t.Suhlas,
       t.ZaznamO
  FROM TP t
  LEFT JOIN Osoby o ON o.RC1 = t.RC1 AND o.RC2 = t.RC2
  LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa;
