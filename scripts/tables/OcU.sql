-- Settings of the municipal office: one row.

-- Defaults, NULL rules, ranges and keys are field and table properties below, not column clauses.
CREATE TABLE OcU (
    KodObce       char(6),
    vObci         char(50),
    Starosta      char(50),
    Vybavuje      char(50),
    AdresaOK      boolean,
    IdAdresa      smallint,
    OkrskyDef     smallint,
    Obyv512_Od    char(4),
    Mensiny       boolean,
    NazovMen      char(50),
    vObciMen      char(50),
    BytCislo      boolean,
    Udrzba        boolean,
    Version_Major smallint,
    Version_Minor smallint
);

CALL sp_CreateIndex90('OcU', 'OcU.adi', 'KODOBCE', 'KodObce', '', 2051, 512, '');
CALL sp_CreateIndex90('OcU', 'OcU.adi', 'IDADRESA', 'IdAdresa', '', 2, 512, '');

-- The key's fields are NOT NULL before the key is declared: its index then becomes the primary key
-- as it stands (declared the other way round, the index is built twice more).
CALL sp_ModifyFieldProperty('OcU', 'KodObce', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'OcUfail');

CALL sp_ModifyTableProperty('OcU', 'Table_Auto_Create', 'True', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyTableProperty('OcU', 'Table_Primary_Key', 'KODOBCE', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyTableProperty('OcU', 'Table_Permission_Level', '2', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyTableProperty('OcU', 'Table_Memo_Block_Size', '8', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyTableProperty('OcU', 'Triggers_Disabled', 'False', 'APPEND_FAIL', 'OcUfail');

CALL sp_ModifyFieldProperty('OcU', 'KodObce', 'Field_Validation_Msg', '''Zadajte platný kód obce''', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyFieldProperty('OcU', 'KodObce', 'Comment', 'Kód obce', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyFieldProperty('OcU', 'vObci', 'Comment', 'Skloňovaný tvar názvu obce', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyFieldProperty('OcU', 'AdresaOK', 'Field_Default_Value', 'False', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyFieldProperty('OcU', 'AdresaOK', 'Comment', 'Ci evidovat adresu OcU', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyFieldProperty('OcU', 'IdAdresa', 'Field_Default_Value', '0', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyFieldProperty('OcU', 'OkrskyDef', 'Field_Min_Value', '0', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyFieldProperty('OcU', 'OkrskyDef', 'Field_Max_Value', '3', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyFieldProperty('OcU', 'OkrskyDef', 'Field_Default_Value', '0', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyFieldProperty('OcU', 'OkrskyDef', 'Field_Validation_Msg', 'Nesprávny kód priradenia čísla okrsku', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyFieldProperty('OcU', 'OkrskyDef', 'Comment', 'Spôsob priradenia čísla okrsku - 0 .. 3', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyFieldProperty('OcU', 'Obyv512_Od', 'Field_Min_Value', '2012', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyFieldProperty('OcU', 'Obyv512_Od', 'Field_Default_Value', '2012', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyFieldProperty('OcU', 'Obyv512_Od', 'Comment', 'Hlásenie o sťahovaní od roku ....', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyFieldProperty('OcU', 'Mensiny', 'Comment', 'Používať jazyk národnostnej menšiny', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyFieldProperty('OcU', 'NazovMen', 'Comment', 'Názov obce v jazyku národnostnej menšiny', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyFieldProperty('OcU', 'vObciMen', 'Comment', 'Skloňovaný tvar názvu obce v jazyku národnostnej menšiny', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyFieldProperty('OcU', 'Udrzba', 'Field_Default_Value', 'True', 'APPEND_FAIL', 'OcUfail');
CALL sp_ModifyFieldProperty('OcU', 'Udrzba', 'Comment', 'Ci je potrebne spustit udrzbu suborov;', 'APPEND_FAIL', 'OcUfail');

-- Triggers. An update keeps the maintenance flag unless the district mode changes, and both events
-- take the schema version from the dictionary, whatever the row gives.
CREATE FUNCTION OcU_InsteadOfUpdate() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    -- The other rows this trigger writes (below) take the values it has already worked out.
    IF system.own_write('ocu_insteadofupdate'::text) THEN
        RETURN NEW;
    END IF;
    -- A NULL district mode on either side counts as no change.
    IF OLD.OkrskyDef <> NEW.OkrskyDef THEN
        NEW.Udrzba := TRUE;
    ELSIF NEW.Udrzba IS NULL THEN
        NEW.Udrzba := OLD.Udrzba;
    END IF;
    SELECT d.Version_Major, d.Version_Minor INTO NEW.Version_Major, NEW.Version_Minor
      FROM system.dictionary d;
    RETURN NEW;
END
$$;
CREATE TRIGGER OcU_InsteadOfUpdate BEFORE UPDATE ON OcU
    FOR EACH ROW EXECUTE FUNCTION OcU_InsteadOfUpdate();

-- An update writes the office's values into every row of the table, not only the row it names;
-- with a second row that fails on the key KODOBCE, so the table keeps its single row. Those writes
-- are marked as this trigger's own (system.begin_own_write; the after-part runs with the owner's rights,
-- so nobody else can set the mark), so they do not run its logic again.
-- Residences registered without an address follow the office's address once the row is written.
-- sp_RA_IdTPBez does nothing when the two addresses are equal (NULL counting as 0), so it is
-- called only when they differ.
CREATE FUNCTION OcU_InsteadOfUpdate_After() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$
BEGIN
    IF system.own_write('ocu_insteadofupdate'::text) THEN
        RETURN NULL;
    END IF;
    IF EXISTS (SELECT FROM OcU o WHERE o.KodObce <> NEW.KodObce) THEN
        PERFORM system.begin_own_write('ocu_insteadofupdate'::text);
        UPDATE OcU o
           SET KodObce = NEW.KodObce, vObci = NEW.vObci, Starosta = NEW.Starosta, Vybavuje = NEW.Vybavuje,
               AdresaOK = NEW.AdresaOK, IdAdresa = NEW.IdAdresa, OkrskyDef = NEW.OkrskyDef,
               Obyv512_Od = NEW.Obyv512_Od, Mensiny = NEW.Mensiny, NazovMen = NEW.NazovMen,
               vObciMen = NEW.vObciMen, BytCislo = NEW.BytCislo, Udrzba = NEW.Udrzba,
               Version_Major = NEW.Version_Major, Version_Minor = NEW.Version_Minor
         WHERE o.KodObce <> NEW.KodObce;
        PERFORM system.end_own_write('ocu_insteadofupdate'::text);
    END IF;
    IF coalesce(OLD.IdAdresa, 0) <> coalesce(NEW.IdAdresa, 0) THEN
        CALL sp_RA_idTPBez(OLD.IdAdresa::integer, NEW.IdAdresa::integer);
    END IF;
    RETURN NULL;
END
$$;
CREATE TRIGGER OcU_InsteadOfUpdate_After AFTER UPDATE ON OcU
    FOR EACH ROW EXECUTE FUNCTION OcU_InsteadOfUpdate_After();

CREATE FUNCTION OcU_InsteadOfInsert() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    NEW.Udrzba := TRUE;
    SELECT d.Version_Major, d.Version_Minor INTO NEW.Version_Major, NEW.Version_Minor
      FROM system.dictionary d;
    RETURN NEW;
END
$$;
CREATE TRIGGER OcU_InsteadOfInsert BEFORE INSERT ON OcU
    FOR EACH ROW EXECUTE FUNCTION OcU_InsteadOfInsert();

CREATE FUNCTION OcU_InsteadOfInsert_After() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF coalesce(NEW.IdAdresa, 0) <> 0 THEN
        CALL sp_RA_idTPBez(0::integer, NEW.IdAdresa::integer);
    END IF;
    RETURN NULL;
END
$$;
CREATE TRIGGER OcU_InsteadOfInsert_After AFTER INSERT ON OcU
    FOR EACH ROW EXECUTE FUNCTION OcU_InsteadOfInsert_After();
