-- Districts to choose from: the current ones, without the unknown district 999, each with its region
-- (the first character of the district's code).
CREATE VIEW v_StatCis_Okresy AS
SELECT ok.idOkres,
       ok.NazSkS,
       ok.Akr,
       kr.IdKraj,
       kr.NazKraj
  FROM statcis.Okresy ok
  LEFT JOIN statcis.Kraje kr ON kr.IdKraj = left(ok.IdOkres, 1)
 WHERE trim(ok.idOkres) <> '999' AND ok.DatKP IS NULL;
