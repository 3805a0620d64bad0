-- Electoral districts with the address of their polling station.
CREATE VIEW v_Okrsky AS
SELECT k.Okrsok,
       k.NazVolM,
       k.NazVolMMen,
       a.CObce_Obec,
       a.CisDomu,
       a.Adresa,
       a.TrPor,
       a.NazUlica,
       a.CisOrien,
       a.CisOrienZn,
       a.NazCObce,
       a.IdCObce,
       a.IdUlice,
       a.Obec,
       a.PSC,
       a.PCD,
       a.Okres,
       k.IdAdresa
  FROM Okrsky k
  LEFT JOIN v_Adresy a ON a.IdAdresa = k.IdAdresa;
