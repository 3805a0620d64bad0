-- States to choose from: those that still exist.
CREATE VIEW v_StatCis_StatyOSN AS
SELECT s.idStat, s.NazPlS, s.NazSkS, s.Pozn, s.DatZP
  FROM statcis.StatyOSN s
 WHERE s.DatKP IS NULL;
