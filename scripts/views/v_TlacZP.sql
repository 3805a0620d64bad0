-- The printable record of a residence abroad, in the names and order of v_TlacPP: the residence is
-- abroad (its address columns here are empty) and the permanent address is the person's current one,
-- from TP. A permanent residence without an address of its own gives the office's municipality
-- (OcU_Obec, read once per query).
CREATE VIEW v_TlacZP AS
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
       z.RC1,
       z.RC2,
       z.RC1 || '/' || trim(z.RC2) AS RC,
       z.Obec,
       '' AS NazCObce,
       '' AS CisDomu,
       '' AS NazUlica,
       '' AS CisOrien,
       '' AS CisByt,
       '' AS PCD,
       '' AS Okres,
       z.Stat,
       TRUE AS Zahr,
       z.PobytOd AS DatPrihl,
       z.PobytDo AS PP_Do,
       z.DatSkonc,
       coalesce(z.DatSkonc, z.PobytDo) AS PotvrdDatSkonc,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Obec()) ELSE a.Obec END AS TP_Obec,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.NazCObce END AS TP_Cast,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.NazUlica END AS TP_Ulica,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.CisDomu END AS TP_CisDomu,
       CASE WHEN t.TP_Bez OR a.CisOrien IS NULL THEN NULL
            ELSE trim(a.CisOrien::text || coalesce(a.CisOrienZn, '')) END AS TP_CisOrien,
       CASE WHEN t.TP_Bez THEN NULL ELSE t.CisByt END AS TP_CisByt,
       a.Okres AS TP_Okres,
       'Slovenská republika' AS TP_Stat,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.PSC END AS TP_PSC,
       FALSE AS TP_Zahr,
       '' AS Suhlas,
       '' AS ZaznamO
  FROM ZP z
  LEFT JOIN Osoby o ON o.RC1 = z.RC1 AND o.RC2 = z.RC2
  LEFT JOIN TP t ON t.RC1 = z.RC1 AND t.RC2 = z.RC2
  LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa;
