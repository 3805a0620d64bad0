-- Addresses; the identifier is assigned by the insert trigger.

-- Defaults, NULL rules, ranges and keys are field and table properties below, not column clauses.
CREATE TABLE Adresy (
    IdAdresa   integer,
    IdObce     char(6),
    IdCObce    char(4),
    CisDomu    integer,
    IdUlice    char(4),
    CisOrien   integer,
    CisOrienZn char(1),
    PSC        char(6),
    PCD        char(10),
    Okrsok     smallint,
    IdKU       char(6)
);

CALL sp_CreateIndex90('Adresy', 'Adresy.adi', 'IDADRESA', 'IdAdresa', '', 2051, 512, '');
CALL sp_CreateIndex90('Adresy', 'Adresy.adi', 'IDCOBCE', 'IdCObce', '', 2, 512, '');
CALL sp_CreateIndex90('Adresy', 'Adresy.adi', 'IDULICE', 'IdUlice', '', 2, 512, '');
CALL sp_CreateIndex90('Adresy', 'Adresy.adi', 'OKRSOK', 'Okrsok', '', 2, 512, '');
CALL sp_CreateIndex90('Adresy', 'Adresy.adi', 'IDOBCE', 'IdObce', '', 2, 512, '');

CALL sp_ModifyTableProperty('Adresy', 'Table_Auto_Create', 'True', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyTableProperty('Adresy', 'Table_Primary_Key', 'IDADRESA', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyTableProperty('Adresy', 'Table_Permission_Level', '2', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyTableProperty('Adresy', 'Table_Memo_Block_Size', '8', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyTableProperty('Adresy', 'Triggers_Disabled', 'False', 'APPEND_FAIL', 'Adresyfail');

CALL sp_ModifyFieldProperty('Adresy', 'IdAdresa', 'Field_Validation_Msg', 'Neplatný interný kód adresy...', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'IdAdresa', 'Comment', 'Interný kód adresy...', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'IdObce', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'IdObce', 'Comment', 'Kód obce', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'CisDomu', 'Field_Max_Value', '99999', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'CisOrien', 'Field_Max_Value', '99999', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'PSC', 'Comment', 'Poštové smerovacie číslo', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'PCD', 'Comment', 'Počítačové číslo domu (index domu)', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'Okrsok', 'Field_Min_Value', '0', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'Okrsok', 'Field_Max_Value', '99', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'Okrsok', 'Field_Default_Value', '0', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'Okrsok', 'Field_Validation_Msg', 'Nesprávne číslo okrsku', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'Okrsok', 'Comment', 'Číslo volebného okrsku', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'IdKU', 'Field_Min_Value', '600010', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'IdKU', 'Field_Max_Value', '999999', 'APPEND_FAIL', 'Adresyfail');

-- Triggers.

-- A new address is numbered by the server: the greatest identifier plus 1, 1 for the first; the
-- identifier the caller gives is ignored. The numbering lock, which the statement took before its
-- first row (Adresy_LockNumbering below), serializes the numbering, so two addresses inserted at the
-- same moment get distinct identifiers instead of the second being refused by the key. The district
-- number is worked out by udf_Okrsok.
CREATE FUNCTION Adresy_InsteadOfInsert() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    SELECT coalesce(max(a.IdAdresa), 0) + 1 INTO NEW.IdAdresa FROM Adresy a;
    NEW.Okrsok := udf_Okrsok(NEW.IdCObce::bpchar, NEW.CisDomu::integer, NEW.IdUlice::bpchar, NEW.CisOrien::integer,
                             NEW.Okrsok::integer);
    RETURN NEW;
END
$$;
CREATE TRIGGER Adresy_InsteadOfInsert BEFORE INSERT ON Adresy
    FOR EACH ROW EXECUTE FUNCTION Adresy_InsteadOfInsert();

-- Every statement that inserts addresses first takes the address numbering lock (system.lock_numbering:
-- held until the transaction ends, and only by a session that may write addresses, so a reader can
-- never hold it). Once per statement, not per row: the lock is the transaction's from then on.
CREATE FUNCTION Adresy_LockNumbering() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    PERFORM system.lock_numbering('Adresy.IdAdresa'::text, TG_RELID::regclass);
    RETURN NULL;
END
$$;
CREATE TRIGGER Adresy_LockNumbering BEFORE INSERT ON Adresy
    FOR EACH STATEMENT EXECUTE FUNCTION Adresy_LockNumbering();

-- A building record lives exactly as long as at least one address carries its number.
CREATE FUNCTION Adresy_AfterDelete() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT FROM Budovy b
                WHERE b.IdObce = OLD.IdObce AND b.IdCObce = OLD.IdCObce AND b.CisDomu = OLD.CisDomu)
       AND NOT EXISTS (SELECT FROM Adresy a
                        WHERE a.IdObce = OLD.IdObce AND a.IdCObce = OLD.IdCObce AND a.CisDomu = OLD.CisDomu)
    THEN
        DELETE FROM Budovy b
         WHERE b.IdObce = OLD.IdObce AND b.IdCObce = OLD.IdCObce AND b.CisDomu = OLD.CisDomu;
    END IF;
    RETURN NULL;
END
$$;
CREATE TRIGGER Adresy_AfterDelete AFTER DELETE ON Adresy
    FOR EACH ROW EXECUTE FUNCTION Adresy_AfterDelete();

-- An update never changes the identifier and refreshes the district number.
CREATE FUNCTION Adresy_InsteadOfUpdate() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.IdAdresa IS NULL THEN
        RAISE EXCEPTION USING ERRCODE = 'R2571', MESSAGE = 'Interny kod adresy nesmie byt NULL';
    END IF;
    NEW.IdAdresa := OLD.IdAdresa;
    NEW.Okrsok := udf_Okrsok(NEW.IdCObce::bpchar, NEW.CisDomu::integer, NEW.IdUlice::bpchar, NEW.CisOrien::integer,
                             NEW.Okrsok::integer);
    RETURN NEW;
END
$$;
CREATE TRIGGER Adresy_InsteadOfUpdate BEFORE UPDATE ON Adresy
    FOR EACH ROW EXECUTE FUNCTION Adresy_InsteadOfUpdate();

-- The earlier building numbers followed by one more, separated by ", ". The field holds 40
-- characters: when the list would grow longer, the oldest numbers are dropped so that the newest fit.
CREATE FUNCTION Adresy_CisDomuPrev(earlier text, number integer) RETURNS text
    LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    list text := CASE WHEN coalesce(trim(earlier), '') = '' THEN '' ELSE trim(earlier) || ', ' END
                 || trim(number::text);
BEGIN
    WHILE length(list) > 40 AND position(', ' IN list) > 0 LOOP
        list := substr(list, position(', ' IN list) + 2);
    END LOOP;
    RETURN left(list, 40);
END
$$;
GRANT EXECUTE ON FUNCTION Adresy_CisDomuPrev(text, integer) TO PUBLIC;

-- After an address changes its building (municipality, part or number), the building record moves
-- with it when no address is left on the old building and none exists on the new one. It runs after
-- the row is written, so the addresses left are counted as they now stand.
CREATE FUNCTION Adresy_InsteadOfUpdate_After() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF OLD.IdObce IS NOT DISTINCT FROM NEW.IdObce AND OLD.IdCObce IS NOT DISTINCT FROM NEW.IdCObce
       AND OLD.CisDomu IS NOT DISTINCT FROM NEW.CisDomu THEN
        RETURN NULL;
    END IF;
    IF EXISTS (SELECT FROM Budovy b
                WHERE b.IdObce = NEW.IdObce AND b.IdCObce = NEW.IdCObce AND b.CisDomu = NEW.CisDomu) THEN
        RETURN NULL; -- the address joins the building that already carries the new number
    END IF;
    IF NOT EXISTS (SELECT FROM Adresy a
                    WHERE a.IdObce = OLD.IdObce AND a.IdCObce = OLD.IdCObce AND a.CisDomu = OLD.CisDomu) THEN
        UPDATE Budovy b
           SET IdObce = NEW.IdObce, IdCObce = NEW.IdCObce, CisDomu = NEW.CisDomu,
               CisDomuPrev = CASE WHEN OLD.CisDomu IS DISTINCT FROM NEW.CisDomu
                                  THEN Adresy_CisDomuPrev(b.CisDomuPrev::text, OLD.CisDomu::integer)
                                  ELSE b.CisDomuPrev END
         WHERE b.IdObce = OLD.IdObce AND b.IdCObce = OLD.IdCObce AND b.CisDomu = OLD.CisDomu;
    END IF;
    RETURN NULL;
END
$$;
CREATE TRIGGER Adresy_InsteadOfUpdate_After AFTER UPDATE ON Adresy
    FOR EACH ROW EXECUTE FUNCTION Adresy_InsteadOfUpdate_After();
