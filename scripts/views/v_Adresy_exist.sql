-- Addresses with every part as a trimmed text (empty when missing).
CREATE VIEW v_Adresy_exist AS
SELECT a.IdAdresa,
       a.IdObce,
       a.IdCObce,
       coalesce(trim(a.PCD), '') AS PCD,
       coalesce(trim(c.NazCObce), '') AS NazCObce,
       coalesce(a.CisDomu::text, '') AS CisDomu,
       a.IdUlice,
       coalesce(trim(u.NazUlica), '') AS NazUlica,
       coalesce(a.CisOrien::text, '') AS CisOrien,
       coalesce(trim(a.CisOrienZn), '') AS CisOrienZn,
       a.PSC,
       o.NazPlS AS Obec
  FROM Adresy a
  LEFT JOIN Ulice u ON u.IdUlica = a.IdUlice
  LEFT JOIN CastiObc c ON c.IdCObce = a.IdCObce
  LEFT JOIN statcis.Obce o ON o.IdObce = a.IdObce;
