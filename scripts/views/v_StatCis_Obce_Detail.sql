-- Every municipality of the code list (current or not, the "unknown" one included) with its district,
-- region, size group and post office.
CREATE VIEW v_StatCis_Obce_Detail AS
SELECT o.IdObce,
       o.NazPlS AS Obec,
       o.NazPlN,
       o.PSC,
       o.IdOkres,
       ok.NazSkS AS Okres,
       o.IdKraj,
       kr.NazSkS AS Kraj,
       CASE WHEN o.Mesto1 = '1' THEN 'Mesto' ELSE 'Obec' END AS Statut,
       o.Id2303,
       o.IdMatr,
       v.Popis,
       p.DPosta
  FROM statcis.Obce o
  LEFT JOIN statcis.Okresy ok ON ok.IdOkres = o.IdOkres
  LEFT JOIN statcis.Kraje kr ON kr.IdKraj = o.IdKraj
  LEFT JOIN statcis.VelkObce v ON v.Id2303 = o.Id2303
  LEFT JOIN statcis.Posty p ON p.PSC = o.PSC;
