-- Every cadastral area of the code list with its municipality, current or not.
CREATE VIEW v_StatCis_KatUz_idKU AS
SELECT k.idKU, k.IdObce
  FROM statcis.KatUz k;
