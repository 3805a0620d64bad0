-- The register's central address view: one row per address with every name resolved. A code
-- missing from the code lists leaves its names NULL and never hides the address.
CREATE VIEW v_Adresy AS
SELECT a.IdAdresa,
       a.IdObce,
       a.IdCObce,
       coalesce(c.NazCObce, '') AS NazCObce,
       c.TrPor,
       a.CisDomu,
       a.IdUlice,
       coalesce(u.NazUlica, '') AS NazUlica,
       a.CisOrien,
       a.CisOrienZn,
       a.PCD,
       a.PSC,
       -- street and orientation number; the building number is not part of it
       CASE WHEN u.IdUlica IS NULL THEN ''
            ELSE coalesce(trim(u.NazUlica), '') || ' ' || coalesce(a.CisOrien::text, '')
                 || coalesce(trim(a.CisOrienZn), '')
       END AS Adresa,
       o.NazPlS AS Obec,
       p.DPOSTA AS Posta,
       ok.NazSkS AS Okres,
       CASE WHEN coalesce(trim(c.NazCObce), '') <> '' THEN c.NazCObce ELSE o.NazPlS END AS CObce_Obec,
       a.Okrsok,
       a.IdKU,
       k.NazSkS AS KUNazov
  FROM Adresy a
  LEFT JOIN Ulice u ON u.IdUlica = a.IdUlice
  LEFT JOIN CastiObc c ON c.IdCObce = a.IdCObce
  LEFT JOIN statcis.Obce o ON o.IdObce = a.IdObce
  LEFT JOIN statcis.Posty p ON p.PSC = a.PSC
  LEFT JOIN statcis.Okresy ok ON ok.IdOkres = o.IdOkres
  LEFT JOIN statcis.KatUz k ON k.IdKU = a.IdKU;
