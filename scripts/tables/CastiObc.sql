-- Parts of the municipality.

-- Defaults, NULL rules, ranges and keys are field and table properties below, not column clauses.
CREATE TABLE CastiObc (
    IdCObce     char(4),
    NazCObce    char(40),
    TrPor       smallint,
    cKU         char(6),
    LenAKU      boolean,
    NazCObceMen char(40)
);

CALL sp_CreateIndex90('CastiObc', 'CastiObc.adi', 'IDCOBCE', 'IdCObce', '', 2051, 512, '');
CALL sp_CreateIndex90('CastiObc', 'CastiObc.adi', 'NAZCOBCE', 'NazCObce', '', 2051, 512, '');

-- The key's fields are NOT NULL before the key is declared: its index then becomes the primary key
-- as it stands (declared the other way round, the index is built twice more).
CALL sp_ModifyFieldProperty('CastiObc', 'IdCObce', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'CastiObcfail');

CALL sp_ModifyTableProperty('CastiObc', 'Table_Auto_Create', 'True', 'APPEND_FAIL', 'CastiObcfail');
CALL sp_ModifyTableProperty('CastiObc', 'Table_Primary_Key', 'IDCOBCE', 'APPEND_FAIL', 'CastiObcfail');
CALL sp_ModifyTableProperty('CastiObc', 'Table_Permission_Level', '2', 'APPEND_FAIL', 'CastiObcfail');
CALL sp_ModifyTableProperty('CastiObc', 'Table_Memo_Block_Size', '8', 'APPEND_FAIL', 'CastiObcfail');
CALL sp_ModifyTableProperty('CastiObc', 'Triggers_Disabled', 'False', 'APPEND_FAIL', 'CastiObcfail');

CALL sp_ModifyFieldProperty('CastiObc', 'IdCObce', 'Field_Min_Value', '0001', 'APPEND_FAIL', 'CastiObcfail');
CALL sp_ModifyFieldProperty('CastiObc', 'IdCObce', 'Field_Max_Value', '9999', 'APPEND_FAIL', 'CastiObcfail');
CALL sp_ModifyFieldProperty('CastiObc', 'IdCObce', 'Field_Default_Value', '0001', 'APPEND_FAIL', 'CastiObcfail');
CALL sp_ModifyFieldProperty('CastiObc', 'IdCObce', 'Field_Validation_Msg', 'Neplatný identifikačný kód časti obce', 'APPEND_FAIL', 'CastiObcfail');
CALL sp_ModifyFieldProperty('CastiObc', 'IdCObce', 'Comment', 'Kód časti obce', 'APPEND_FAIL', 'CastiObcfail');
CALL sp_ModifyFieldProperty('CastiObc', 'NazCObce', 'Comment', 'Názov časti obce', 'APPEND_FAIL', 'CastiObcfail');
CALL sp_ModifyFieldProperty('CastiObc', 'TrPor', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'CastiObcfail');
CALL sp_ModifyFieldProperty('CastiObc', 'TrPor', 'Field_Default_Value', '1', 'APPEND_FAIL', 'CastiObcfail');
CALL sp_ModifyFieldProperty('CastiObc', 'TrPor', 'Comment', 'Poradie pri triedení podľa súpisného čísla', 'APPEND_FAIL', 'CastiObcfail');
CALL sp_ModifyFieldProperty('CastiObc', 'cKU', 'Comment', 'Číslo katastrálneho územia', 'APPEND_FAIL', 'CastiObcfail');
CALL sp_ModifyFieldProperty('CastiObc', 'LenAKU', 'Field_Default_Value', 'Yes', 'APPEND_FAIL', 'CastiObcfail');
CALL sp_ModifyFieldProperty('CastiObc', 'LenAKU', 'Comment', 'Len aktualny kataster', 'APPEND_FAIL', 'CastiObcfail');
CALL sp_ModifyFieldProperty('CastiObc', 'NazCObceMen', 'Comment', 'Názov časti obce v jazyku národnostnej menšiny', 'APPEND_FAIL', 'CastiObcfail');

-- Triggers. A part that lies in one cadastral area only carries its addresses into that area whenever
-- the flag or the area changes (a NULL on either side counts as no change).
CREATE FUNCTION CastiObc_InsteadOfInsert() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    NEW.NazCObce := coalesce(NEW.NazCObce, '');
    RETURN NEW;
END
$$;
CREATE TRIGGER CastiObc_InsteadOfInsert BEFORE INSERT ON CastiObc
    FOR EACH ROW EXECUTE FUNCTION CastiObc_InsteadOfInsert();

CREATE FUNCTION CastiObc_AfterUpdate() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF (OLD.LenAKU <> NEW.LenAKU OR OLD.cKU <> NEW.cKU) AND NEW.LenAKU THEN
        UPDATE Adresy SET IdKU = NEW.cKU WHERE IdCObce = NEW.IdCObce;
    END IF;
    RETURN NULL;
END
$$;
CREATE TRIGGER CastiObc_AfterUpdate AFTER UPDATE ON CastiObc
    FOR EACH ROW EXECUTE FUNCTION CastiObc_AfterUpdate();
