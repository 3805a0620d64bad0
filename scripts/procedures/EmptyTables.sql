-- Empties every table of the register and gives one row, OK TRUE.
--
-- The eleven tables that are only children in the referential rules (or take part in none) are
-- emptied at once by the server's sp_ZapTable; the six parents then lose their rows through ordinary
-- DELETEs, each after all its children, so that their triggers run: a deleted TP row refreshes its
-- person's flags and removes a person left without residence, a deleted address removes its building.
--
-- Rights: the caller's own. sp_ZapTable empties a table for a caller who may delete its rows, and the
-- DELETEs and the triggers they fire need what any writer of these tables needs (the users of group
-- Power have it).
--
-- One statement: a failure anywhere raises it, and nothing of the call remains, every table keeps its
-- rows. The function never gives OK FALSE.
--
-- Locks: it waits at most 2 seconds for each lock it needs (a table to itself for sp_ZapTable, the rows
-- it deletes), so that a session still working with the register makes it give up at once with a
-- message (SQLSTATE 55P03) instead of making every other reader and writer queue behind it.
CREATE FUNCTION EmptyTables() RETURNS TABLE (OK boolean) LANGUAGE plpgsql VOLATILE
SET lock_timeout = '2s'
AS $$
BEGIN
    CALL system.sp_ZapTable('VyradZP'::text);
    CALL system.sp_ZapTable('VyradUM'::text);
    CALL system.sp_ZapTable('VyradTP'::text);
    CALL system.sp_ZapTable('VyradPP'::text);
    CALL system.sp_ZapTable('VPreukaz'::text);
    CALL system.sp_ZapTable('Okr_Def'::text);
    CALL system.sp_ZapTable('Okrsky'::text);
    CALL system.sp_ZapTable('cTP'::text);
    CALL system.sp_ZapTable('ZP'::text);
    CALL system.sp_ZapTable('PP'::text);
    CALL system.sp_ZapTable('Budovy'::text);
    DELETE FROM TP;
    DELETE FROM Adresy;
    DELETE FROM Ulice;
    DELETE FROM CastiObc;
    DELETE FROM OcU;
    DELETE FROM Osoby;
    RETURN QUERY SELECT TRUE;
EXCEPTION
    WHEN lock_not_available THEN
        RAISE EXCEPTION USING ERRCODE = '55P03',
            MESSAGE = 'Register teraz nemožno vyprázdniť: s jeho údajmi pracuje iné spojenie. Skúste to znova neskôr.';
END
$$;
