-- Electoral districts with the polling station's address, each name also in the minority language
-- where one is recorded (otherwise the ordinary name). The office's minority name of the municipality
-- (Obec_Men) is read once per query.
CREATE VIEW v_Okrsky_Men AS
SELECT k.Okrsok,
       k.NazVolM,
       CASE WHEN coalesce(trim(k.NazVolMMen), '') <> '' THEN k.NazVolMMen ELSE k.NazVolM END AS NazVolM_Men,
       a.CisDomu,
       a.IdUlice,
       coalesce(u.NazUlica, '') AS NazUlica,
       CASE WHEN coalesce(trim(u.NazUlicaMen), '') <> '' THEN u.NazUlicaMen ELSE u.NazUlica END AS NazUlica_Men,
       a.CisOrien,
       a.CisOrienZn,
       a.IdCObce,
       coalesce(c.NazCObce, '') AS NazCObce,
       CASE WHEN coalesce(trim(c.NazCObceMen), '') <> '' THEN c.NazCObceMen ELSE c.NazCObce END AS NazCObce_Men,
       coalesce(o.NazPlS, '') AS Obec,
       CASE WHEN coalesce(trim((SELECT Obec_Men())), '') <> '' THEN (SELECT Obec_Men()) ELSE o.NazPlS END AS Obec_Men,
       a.PSC,
       a.PCD,
       k.IdAdresa
  FROM Okrsky k
  LEFT JOIN Adresy a ON a.IdAdresa = k.IdAdresa
  LEFT JOIN Ulice u ON u.IdUlica = a.IdUlice
  LEFT JOIN CastiObc c ON c.IdCObce = a.IdCObce
  LEFT JOIN statcis.Obce o ON o.IdObce = a.IdObce;
