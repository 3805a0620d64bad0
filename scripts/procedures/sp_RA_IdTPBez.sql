-- Permanent residences without an address of their own (TP_Bez TRUE) carry the office's address:
-- when the office's address changes from Id_Old to Id_New (a NULL counting as 0), every such TP row
-- moves to Id_New, each through the TP update trigger. cTP rows stay. No handler: a failure fails the
-- caller.
--
-- TP.IdAdresa is a Short: a new identifier beyond its range is refused here, by name, before any row
-- is touched, but only when there is a row to move; with none the call changes nothing and succeeds.
CREATE PROCEDURE sp_RA_IdTPBez(Id_Old integer, Id_New integer) LANGUAGE plpgsql AS $$
DECLARE
    old_address integer := coalesce(Id_Old, 0);
    new_address integer := coalesce(Id_New, 0);
BEGIN
    -- Nothing to move: return before the UPDATE, whose constant new identifier is cast to a Short
    -- when the statement is planned, rows or no rows.
    IF old_address = new_address OR NOT EXISTS (SELECT FROM TP t WHERE t.TP_Bez) THEN
        RETURN;
    END IF;
    IF new_address NOT BETWEEN -32768 AND 32767 THEN
        RAISE EXCEPTION USING ERRCODE = '22003',
            MESSAGE = format('sp_RA_IdTPBez: the address identifier %s does not fit TP.IdAdresa (at most 32767)',
                             new_address);
    END IF;
    UPDATE TP t SET IdAdresa = new_address WHERE t.TP_Bez;
END
$$;
-- The table triggers call it with the rights of whoever writes the table: the editors (Power) and
-- the administrators, who may execute every procedure (users script).
