-- A tax payer's name and permanent address, from wherever the person is recorded, always in one row;
-- DBT names the table the data came from ('' when none).
--   1. A person of Osoby: the names and dates from there. Without an address wanted (UpdAdr FALSE; a
--      NULL counts as wanted) DBT is 'Osoby'. Otherwise the first residence flag that is TRUE, in the
--      order TP, PP, cTP, chooses the address: the TP or cTP row with its address from v_Adresy (the
--      numbers as text, empty when NULL), or the permanent address recorded on the PP row. A chosen
--      table without the person's row leaves the address NULL and DBT ''.
--   2. Else a death record (VyradUM), with the address archived there.
--   3. Else the person's last ended permanent residence (VyradTP, latest TP_DatSkonc), with the new
--      permanent residence it names.
--   4. Else every column NULL and DBT ''.
CREATE FUNCTION GetDanovnik(RC1 bpchar, RC2 bpchar, UpdAdr boolean) RETURNS TABLE (
    Priezv bpchar, Meno bpchar, TitulPred bpchar, TitulZa bpchar, DatNar date, DatUmr date, TP_Bez boolean,
    TP_Obec bpchar, TP_NazCObce bpchar, TP_CisDomu bpchar, TP_NazUlica bpchar, TP_CisOrien bpchar, TP_CisByt bpchar,
    TP_PSC bpchar, TP_Stat bpchar, TP_Zahr boolean, DBT bpchar
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
    flag_tp boolean;
    flag_pp boolean;
    flag_ctp boolean;
BEGIN
    DBT := '';
    SELECT o.Priezv, o.Meno, o.TitulPred, o.TitulZa, o.DatNar, o.DatUmr, coalesce(o.TP, FALSE),
           coalesce(o.PP, FALSE), coalesce(o.cTP, FALSE)
      INTO Priezv, Meno, TitulPred, TitulZa, DatNar, DatUmr, flag_tp, flag_pp, flag_ctp
      FROM Osoby o
     WHERE o.RC1 = person_rc1 AND o.RC2 = person_rc2;
    IF FOUND THEN
        IF UpdAdr IS FALSE THEN
            DBT := 'Osoby';
        ELSIF flag_tp OR (flag_ctp AND NOT flag_pp) THEN
            -- The TP row, or (no TP or PP flag) the cTP row: the same columns from either, with the address.
            SELECT r.TP_Bez, left(a.Obec, 50), left(a.NazCObce, 40), coalesce(a.CisDomu::text, ''),
                   left(a.NazUlica, 30),
                   left(coalesce(a.CisOrien::text, '') || coalesce(trim(a.CisOrienZn), ''), 5), r.CisByt,
                   left(a.PSC, 6), 'Slovenská republika', FALSE, CASE WHEN flag_tp THEN 'TP' ELSE 'cTP' END
              INTO TP_Bez, TP_Obec, TP_NazCObce, TP_CisDomu, TP_NazUlica, TP_CisOrien, TP_CisByt, TP_PSC, TP_Stat,
                   TP_Zahr, DBT
              FROM (SELECT t.IdAdresa, t.TP_Bez, t.CisByt FROM TP t
                     WHERE flag_tp AND t.RC1 = person_rc1 AND t.RC2 = person_rc2
                    UNION ALL
                    SELECT c.IdAdresa, c.TP_Bez, c.CisByt FROM cTP c
                     WHERE NOT flag_tp AND c.RC1 = person_rc1 AND c.RC2 = person_rc2) r
              LEFT JOIN v_Adresy a ON a.IdAdresa = r.IdAdresa;
            DBT := coalesce(DBT, '');
        ELSIF flag_pp THEN
            SELECT FALSE, p.TP_Obec, p.TP_Cast, p.TP_CisDomu, p.TP_Ulica, p.TP_CisOrien, p.TP_CisByt, p.TP_PSC,
                   p.TP_Stat, p.TP_Zahr, 'PP'
              INTO TP_Bez, TP_Obec, TP_NazCObce, TP_CisDomu, TP_NazUlica, TP_CisOrien, TP_CisByt, TP_PSC, TP_Stat,
                   TP_Zahr, DBT
              FROM PP p
             WHERE p.RC1 = person_rc1 AND p.RC2 = person_rc2;
            DBT := coalesce(DBT, '');
        END IF;
    ELSE
        SELECT u.Priezv, u.Meno, u.TitulPred, u.TitulZa, u.DatNar, u.DatUmr, u.TP_Bez, u.TP_Obec, u.TP_Cast,
               coalesce(u.TP_CisDomu::text, ''), u.TP_Ulica,
               left(coalesce(u.TP_CisOrien::text, '') || coalesce(trim(u.TP_CisOrienZn), ''), 5), u.TP_CisByt,
               u.TP_PSC, 'Slovenská republika', FALSE, 'VyradUM'
          INTO Priezv, Meno, TitulPred, TitulZa, DatNar, DatUmr, TP_Bez, TP_Obec, TP_NazCObce, TP_CisDomu,
               TP_NazUlica, TP_CisOrien, TP_CisByt, TP_PSC, TP_Stat, TP_Zahr, DBT
          FROM VyradUM u
         WHERE u.RC1 = person_rc1 AND u.RC2 = person_rc2;
        IF NOT FOUND THEN
            -- VyradTP's TP_DatSkonc may not be NULL, but were one NULL it would not count as the latest
            -- (PostgreSQL puts NULLs first in a descending order).
            SELECT v.Priezv, v.Meno, v.TitulPred, v.TitulZa, v.DatNar, v.DatUmr, FALSE, v.NvTP_Obec, v.NvTP_Cast,
                   v.NvTP_CisDomu, v.NvTP_Ulica, v.NvTP_CisOrien, v.NvTP_CisByt, v.NvTP_PSC, v.NvTP_Stat,
                   v.NvTP_Zahr, 'VyradTP'
              INTO Priezv, Meno, TitulPred, TitulZa, DatNar, DatUmr, TP_Bez, TP_Obec, TP_NazCObce, TP_CisDomu,
                   TP_NazUlica, TP_CisOrien, TP_CisByt, TP_PSC, TP_Stat, TP_Zahr, DBT
              FROM VyradTP v
             WHERE v.RC1 = person_rc1 AND v.RC2 = person_rc2
             ORDER BY v.TP_DatSkonc DESC NULLS LAST
             LIMIT 1;
            DBT := coalesce(DBT, '');
        END IF;
    END IF;
    RETURN NEXT;
END
$$;
