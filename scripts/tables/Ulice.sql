-- Streets of the municipality.

-- Defaults, NULL rules, ranges and keys are field and table properties below, not column clauses.
CREATE TABLE Ulice (
    IdUlica     char(4),
    NazUlica    char(30),
    HNazUlica   char(30),
    TypU        char(1),
    IdCObce     char(4),
    LenACO      boolean,
    NazUlicaMen char(30)
);

CALL sp_CreateIndex90('Ulice', 'Ulice.adi', 'IDULICA', 'IdUlica', '', 2051, 512, '');
CALL sp_CreateIndex90('Ulice', 'Ulice.adi', 'NAZULICA', 'NazUlica', '', 2051, 512, '');
CALL sp_CreateIndex90('Ulice', 'Ulice.adi', 'IDCOBCE', 'IdCObce', '', 2, 512, '');

-- The key's fields are NOT NULL before the key is declared: its index then becomes the primary key
-- as it stands (declared the other way round, the index is built twice more).
CALL sp_ModifyFieldProperty('Ulice', 'IdUlica', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'Ulicefail');

CALL sp_ModifyTableProperty('Ulice', 'Table_Auto_Create', 'True', 'APPEND_FAIL', 'Ulicefail');
CALL sp_ModifyTableProperty('Ulice', 'Table_Primary_Key', 'IDULICA', 'APPEND_FAIL', 'Ulicefail');
CALL sp_ModifyTableProperty('Ulice', 'Table_Permission_Level', '2', 'APPEND_FAIL', 'Ulicefail');
CALL sp_ModifyTableProperty('Ulice', 'Table_Memo_Block_Size', '8', 'APPEND_FAIL', 'Ulicefail');
CALL sp_ModifyTableProperty('Ulice', 'Triggers_Disabled', 'False', 'APPEND_FAIL', 'Ulicefail');

CALL sp_ModifyFieldProperty('Ulice', 'IdUlica', 'Field_Min_Value', '0001', 'APPEND_FAIL', 'Ulicefail');
CALL sp_ModifyFieldProperty('Ulice', 'IdUlica', 'Field_Max_Value', '9999', 'APPEND_FAIL', 'Ulicefail');
CALL sp_ModifyFieldProperty('Ulice', 'IdUlica', 'Field_Default_Value', '0001', 'APPEND_FAIL', 'Ulicefail');
CALL sp_ModifyFieldProperty('Ulice', 'IdUlica', 'Comment', 'Kod ulice', 'APPEND_FAIL', 'Ulicefail');
CALL sp_ModifyFieldProperty('Ulice', 'NazUlica', 'Comment', 'Nazov ulice', 'APPEND_FAIL', 'Ulicefail');
CALL sp_ModifyFieldProperty('Ulice', 'HNazUlica', 'Comment', 'Historicky nazov ulice', 'APPEND_FAIL', 'Ulicefail');
CALL sp_ModifyFieldProperty('Ulice', 'TypU', 'Comment', 'Typ verejneho priestranstva -ulica/namestie', 'APPEND_FAIL', 'Ulicefail');
CALL sp_ModifyFieldProperty('Ulice', 'IdCObce', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'Ulicefail');
CALL sp_ModifyFieldProperty('Ulice', 'IdCObce', 'Comment', 'Kod casti obce', 'APPEND_FAIL', 'Ulicefail');
CALL sp_ModifyFieldProperty('Ulice', 'LenACO', 'Field_Default_Value', 'True', 'APPEND_FAIL', 'Ulicefail');
CALL sp_ModifyFieldProperty('Ulice', 'LenACO', 'Comment', 'Len pre aktualnu cast obce...', 'APPEND_FAIL', 'Ulicefail');
CALL sp_ModifyFieldProperty('Ulice', 'NazUlicaMen', 'Comment', 'Názov ulice v jazyku národnostnej menšiny...', 'APPEND_FAIL', 'Ulicefail');

-- Triggers. A street that lies in one part of the municipality only carries its addresses into that
-- part whenever the flag or the part changes (a NULL on either side counts as no change).
CREATE FUNCTION tr_RA_Ulice_AfterUpdate() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF (OLD.LenACO <> NEW.LenACO OR OLD.IdCObce <> NEW.IdCObce) AND NEW.LenACO THEN
        UPDATE Adresy SET IdCObce = NEW.IdCObce WHERE IdUlice = NEW.IdUlica;
    END IF;
    RETURN NULL;
END
$$;
CREATE TRIGGER tr_RA_Ulice_AfterUpdate AFTER UPDATE ON Ulice
    FOR EACH ROW EXECUTE FUNCTION tr_RA_Ulice_AfterUpdate();

CREATE FUNCTION Ulice_InsteadOfInsert() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    NEW.NazUlica := coalesce(NEW.NazUlica, '');
    RETURN NEW;
END
$$;
CREATE TRIGGER Ulice_InsteadOfInsert BEFORE INSERT ON Ulice
    FOR EACH ROW EXECUTE FUNCTION Ulice_InsteadOfInsert();
