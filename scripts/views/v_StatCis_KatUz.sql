-- Cadastral areas to choose from: the current ones, without the unknown areas 999999 (at home) and
-- 899999 (abroad). The municipality is named by the code list's short name here.
CREATE VIEW v_StatCis_KatUz AS
SELECT k.idKU,
       k.NazSkS,
       k.idObce,
       o.NazSkS AS Obec,
       o.IdOkres,
       ok.NazSkS AS Okres
  FROM statcis.KatUz k
  LEFT JOIN statcis.Obce o ON o.IdObce = k.IdObce
  LEFT JOIN statcis.Okresy ok ON ok.IdOkres = o.IdOkres
 WHERE trim(k.idKU) NOT IN ('999999', '899999') AND k.DatKP IS NULL;
