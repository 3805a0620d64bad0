-- Addresses with their numbers as texts and their cadastral area (read by Vchody).
CREATE VIEW v_Adresy_WithKU AS
SELECT a.IdCObce,
       a.CisDomu,
       coalesce(a.CisDomu::text, '') AS cSup,
       coalesce(a.CisOrien::text, '') AS cOrien,
       coalesce(trim(a.CisOrienZn), '') AS cOrienZn,
       a.IdKU,
       k.NazSkS AS KUNazov
  FROM Adresy a
  LEFT JOIN statcis.KatUz k ON k.IdKU = a.IdKU;
