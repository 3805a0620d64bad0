-- Regions to choose from: the current ones, without the "unknown" region 9.
CREATE VIEW v_StatCis_Kraje AS
SELECT k.idKraj, k.NazKraj, k.Akr
  FROM statcis.Kraje k
 WHERE trim(k.idKraj) <> '9' AND k.DatKP IS NULL;
