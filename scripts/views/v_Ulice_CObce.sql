-- Streets with their part of the municipality.
CREATE VIEW v_Ulice_CObce AS
SELECT u.IdUlica,
       coalesce(trim(u.NazUlica), '') AS NazUlica,
       u.LenACO,
       coalesce(trim(c.NazCObce), '') AS NazCObce
  FROM Ulice u
  LEFT JOIN CastiObc c ON c.IdCObce = u.IdCObce;
