-- Municipalities to choose from: the current ones, without the unknown municipality 999999.
CREATE VIEW v_StatCis_Obce AS
SELECT o.idObce,
       o.NazPlS AS Obec,
       o.PSC,
       o.IdOkres,
       ok.NazSkS AS Okres
  FROM statcis.Obce o
  LEFT JOIN statcis.Okresy ok ON ok.IdOkres = o.IdOkres
 WHERE trim(o.idObce) <> '999999' AND o.DatKP IS NULL;
