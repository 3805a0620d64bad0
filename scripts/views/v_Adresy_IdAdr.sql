-- Addresses with their numbers as texts (empty when missing).
CREATE VIEW v_Adresy_IdAdr AS
SELECT a.IdAdresa,
       a.PCD,
       a.IdCObce,
       a.IdUlice,
       coalesce(a.CisDomu::text, '') AS cSup,
       coalesce(a.CisOrien::text, '') AS cOrien,
       coalesce(trim(a.CisOrienZn), '') AS cOrienZn,
       a.IdObce
  FROM Adresy a;
