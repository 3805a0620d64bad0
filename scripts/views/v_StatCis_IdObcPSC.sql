-- Postal codes of the municipalities.
CREATE VIEW v_StatCis_IdObcPSC AS
SELECT i.IdObcePSC, i.PSC
  FROM statcis.IdObcPSC i;
