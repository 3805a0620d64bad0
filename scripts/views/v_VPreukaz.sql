-- Issued voter cards with the holder's address as stored on the card. A card of a holder without an
-- address shows the municipality alone. ROWID identifies the card by its key (kind and date of the
-- election, birth number), so it stays the same when the row is updated, unlike PostgreSQL's
-- physical row address: the kind, ":", the date as YYYYMMDD, ":", RC1 padded to its six characters,
-- then RC2.
CREATE VIEW v_VPreukaz AS
SELECT CeleMeno(v.Priezv::bpchar, v.Meno::bpchar, v.TitulPred::bpchar, v.TitulZa::bpchar, 3) AS Pr_Meno,
       v.RC1,
       v.RC2,
       v.RC1 || '/' || trim(v.RC2) AS RC,
       CASE WHEN v.TP_Bez THEN v.TP_Obec
            WHEN coalesce(trim(v.TP_Cast), '') <> '' THEN v.TP_Cast
            ELSE v.TP_Obec
       END AS CObce_Obec,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_CisDomu END AS CisDomu,
       CASE WHEN v.TP_Bez THEN NULL
            ELSE trim(coalesce(trim(v.TP_Ulica), '') || ' ' || coalesce(v.TP_CisOrien::text, '')
                      || coalesce(trim(v.TP_CisOrienZn), ''))
       END AS Adresa,
       coalesce(c.TrPor, 0) AS TrPor,
       coalesce(v.TP_Bez, FALSE) AS TP_Bez,
       v.TP_Obec,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_Ulica END AS Ulica,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_CisOrien END AS CisOrien,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_CisOrienZn END AS CisOrienZn,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_Cast END AS TP_Cast,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_CisByt END AS TP_CisByt,
       CASE WHEN v.TP_Bez THEN NULL ELSE udf_StrToInt(coalesce(trim(v.TP_CisByt), '')::bpchar) END AS TP_CisBytI,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_PSC END AS TP_PSC,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_PCD END AS TP_PCD,
       v.TP_Okres,
       v.Okrsok,
       v.DruhVolby,
       v.DatumVolby,
       v.CisloPreukazu,
       v.DatumVydania,
       v.Priezv,
       v.Meno,
       v.Rodeny,
       v.TitulPred,
       v.TitulZa,
       v.DatNar,
       v.ObcanSR,
       v.DruhVolby || ':' || to_char(v.DatumVolby, 'YYYYMMDD') || ':' || rpad(v.RC1, 6) || v.RC2 AS ROWID
  FROM VPreukaz v
  LEFT JOIN v_Casti_Obce c ON coalesce(c.NazCObce, '') = coalesce(v.TP_Cast, '');
