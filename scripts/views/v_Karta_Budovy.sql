-- The building card: one row per building with its municipality, part, street, entrances and
-- cadastral area. The street, entrances and area are read from the building's addresses, once per
-- building.
CREATE VIEW v_Karta_Budovy AS
SELECT o.IdOkres,
       ok.NazSkS AS Okres,
       o.IdKraj,
       kr.NazSkS AS Kraj,
       o.NazPlS AS Obec,
       c.NazCObce,
       b.IdObce,
       b.IdCObce,
       b.CisDomu,
       Budova_Ulica(b.IdCObce::bpchar, b.CisDomu) AS NazUlica,
       Vchody(b.IdCObce::bpchar, b.CisDomu::text::bpchar) AS CisOrien,
       b.DrStavby,
       b.VlastnikR1,
       b.VlastnikR2,
       b.VlastnikR3,
       b.D_Ozn,
       Budova_KatUz(b.IdCObce::bpchar, b.CisDomu) AS KUNazov,
       b.Parcely,
       b.C_Rozhod,
       b.D_Rozhod,
       b.V_Rozhod,
       b.Zm_CisDomu,
       b.CisDomuPrev,
       b.C_Kolaud,
       b.D_Kolaud,
       b.V_Kolaud,
       b.Pozn
  FROM Budovy b
  LEFT JOIN v_Casti_Obce c ON c.IdCObce = b.IdCObce
  LEFT JOIN statcis.Obce o ON o.IdObce = b.IdObce
  LEFT JOIN statcis.Okresy ok ON ok.IdOkres = o.IdOkres
  LEFT JOIN statcis.Kraje kr ON kr.IdKraj = o.IdKraj;
