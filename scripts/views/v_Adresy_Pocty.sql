-- Addresses with their numbers of permanent and temporary residents. A permanent residence
-- registered without an address carries the office's address but is not counted there.
CREATE VIEW v_Adresy_Pocty AS
SELECT a.IdAdresa,
       a.IdObce,
       a.Obec,
       a.IdCObce,
       a.NazCObce,
       a.TrPor,
       a.CisDomu,
       a.IdUlice,
       a.NazUlica,
       a.CisOrien,
       a.CisOrienZn,
       a.PCD,
       a.PSC,
       (SELECT count(*) FROM TP t WHERE t.IdAdresa = a.IdAdresa AND t.TP_Bez = FALSE)::integer AS PocetTP,
       (SELECT count(*) FROM PP p WHERE p.IdAdresa = a.IdAdresa)::integer AS PocetPP
  FROM v_Adresy a;
