-- Parts of the municipality with the name of their cadastral area. The office's minority-language
-- switch is read once per query (an uncorrelated subquery is an init plan), not once per part.
CREATE VIEW v_Casti_Obce AS
SELECT c.IdCObce,
       c.NazCObce,
       c.TrPor,
       c.cKU,
       k.NazSkS,
       c.LenAKU,
       (SELECT OcU_Mensiny()) AS Mensiny,
       CASE WHEN (SELECT OcU_Mensiny()) THEN c.NazCObceMen ELSE '' END AS NazCObceMen
  FROM CastiObc c
  LEFT JOIN statcis.KatUz k ON k.IdKU = c.cKU;
