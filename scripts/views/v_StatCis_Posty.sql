-- Post offices.
CREATE VIEW v_StatCis_Posty AS
SELECT p.PSC, p.DPOSTA
  FROM statcis.Posty p;
