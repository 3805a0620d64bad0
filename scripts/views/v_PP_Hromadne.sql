-- Temporary residences for handling many at once, with the address as one line (CastUl_cDomu: the
-- street, or without one the part of the municipality or the municipality, and the numbers).
-- The list name is v_RO_Osoby's, built on the joined row (see README.md).
CREATE VIEW v_PP_Hromadne AS
SELECT CASE WHEN o.RC1 IS NOT NULL
            THEN CeleMeno(o.Priezv::bpchar, o.Meno::bpchar, o.TitulPred::bpchar, o.TitulZa::bpchar, 3) END AS Pr_Meno,
       p.RC1,
       p.RC2,
       p.RC1 || '/' || trim(p.RC2) AS RC,
       a.CObce_Obec,
       a.CisDomu,
       a.TrPor,
       a.NazUlica,
       a.CisOrien,
       a.CisOrienZn,
       p.DatPrihl,
       p.PP_Do,
       coalesce(p.PP_Do < current_date, FALSE) AS Nepl,
       UlCOb_cDomu_cOrien(a.CObce_Obec::bpchar, a.NazUlica::bpchar, a.CisDomu, a.CisOrien, a.CisOrienZn::bpchar)
           AS CastUl_cDomu,
       o.TitulPred,
       o.Meno,
       o.Priezv,
       o.TitulZa
  FROM PP p
  LEFT JOIN v_RO_Osoby o ON o.RC1 = p.RC1 AND o.RC2 = p.RC2
  LEFT JOIN v_Adresy a ON a.IdAdresa = p.IdAdresa;
