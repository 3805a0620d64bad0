-- The printable record of a temporary residence, with the person's permanent address as stored with
-- the residence; nothing is masked. PotvrdDatSkonc is the end, or the planned end while it is open.
CREATE VIEW v_TlacPP AS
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
       p.RC1,
       p.RC2,
       p.RC1 || '/' || trim(p.RC2) AS RC,
       a.Obec,
       a.NazCObce,
       a.CisDomu,
       a.NazUlica,
       CASE WHEN a.CisOrien IS NULL THEN NULL
            ELSE trim(a.CisOrien::text || coalesce(a.CisOrienZn, '')) END AS CisOrien,
       p.CisByt,
       a.PCD,
       a.Okres,
       'Slovenská republika' AS Stat,
       FALSE AS Zahr,
       p.DatPrihl,
       p.PP_Do,
       p.DatSkonc,
       coalesce(p.DatSkonc, p.PP_Do) AS PotvrdDatSkonc,
       p.TP_Obec,
       p.TP_Cast,
       p.TP_Ulica,
       p.TP_CisDomu,
       p.TP_CisOrien,
       p.TP_CisByt,
       p.TP_Okres,
       p.TP_Stat,
       p.TP_PSC,
       p.TP_Zahr,
       p.Suhlas,
       p.ZaznamO
  FROM PP p
  LEFT JOIN Osoby o ON o.RC1 = p.RC1 AND o.RC2 = p.RC2
  LEFT JOIN v_Adresy a ON a.IdAdresa = p.IdAdresa;
