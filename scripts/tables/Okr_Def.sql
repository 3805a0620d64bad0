-- Ordered rules that assign electoral district numbers to addresses.

-- Defaults, NULL rules, ranges and keys are field and table properties below, not column clauses.
CREATE TABLE Okr_Def (
    Pc         char(2),
    IdentUl    smallint,
    IdCObce    char(4),
    IdUlica    char(4),
    CisDomu_Od integer,
    CisDomu_Do integer,
    CisDomu_P  boolean,
    CisDomu_N  boolean,
    Okrsok     smallint
);

CALL sp_CreateIndex90('Okr_Def', 'Okr_Def.adi', 'OKRS_DEF_PRIMARY', 'Pc', '', 2051, 512, '');
CALL sp_CreateIndex90('Okr_Def', 'Okr_Def.adi', 'OKRS_DEF_IDCOBCE', 'IdCObce', '', 2, 512, '');
CALL sp_CreateIndex90('Okr_Def', 'Okr_Def.adi', 'OKRS_DEF_IDULICA', 'IdUlica', '', 2, 512, '');

-- The key's fields are NOT NULL before the key is declared: its index then becomes the primary key
-- as it stands (declared the other way round, the index is built twice more).
CALL sp_ModifyFieldProperty('Okr_Def', 'Pc', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'Okr_Deffail');

CALL sp_ModifyTableProperty('Okr_Def', 'Table_Auto_Create', 'True', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyTableProperty('Okr_Def', 'Table_Primary_Key', 'OKRS_DEF_PRIMARY', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyTableProperty('Okr_Def', 'Table_Default_Index', 'OKRS_DEF_PRIMARY', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyTableProperty('Okr_Def', 'Table_Permission_Level', '2', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyTableProperty('Okr_Def', 'Triggers_Disabled', 'False', 'APPEND_FAIL', 'Okr_Deffail');

CALL sp_ModifyFieldProperty('Okr_Def', 'Pc', 'Field_Min_Value', '01', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'Pc', 'Field_Max_Value', '99', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'Pc', 'Field_Validation_Msg', 'Neplatné poradové číslo pravidla', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'Pc', 'Comment', 'Poradové číslo pravidla pre pridelenie čísla okrsku k adrese', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'IdentUl', 'Field_Min_Value', '0', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'IdentUl', 'Field_Max_Value', '2', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'IdentUl', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'IdentUl', 'Field_Default_Value', '0', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'IdentUl', 'Field_Validation_Msg', 'Zadajte platný kód pre idntifikátor', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'IdentUl', 'Comment', '0 - časti obce, 1 - ulice', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'CisDomu_Od', 'Field_Min_Value', '0', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'CisDomu_Od', 'Field_Max_Value', '99999', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'CisDomu_Od', 'Field_Validation_Msg', 'Zadajte platné číslo domu', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'CisDomu_Od', 'Comment', 'Dolná hranica pre číslo domu', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'CisDomu_Do', 'Field_Min_Value', '0', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'CisDomu_Do', 'Field_Max_Value', '99999', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'CisDomu_Do', 'Field_Validation_Msg', 'Zadajte platné číslo domu', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'CisDomu_Do', 'Comment', 'Horná hranica pre číslo domu', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'CisDomu_P', 'Comment', 'Zahrnúť párne čísla domov', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'CisDomu_N', 'Comment', 'Zahrnúť nepárne čísla domov', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'Okrsok', 'Field_Min_Value', '1', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'Okrsok', 'Field_Max_Value', '99', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'Okrsok', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'Okrsok', 'Field_Default_Value', '1', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'Okrsok', 'Field_Validation_Msg', 'Neplatné číslo okrsku', 'APPEND_FAIL', 'Okr_Deffail');
CALL sp_ModifyFieldProperty('Okr_Def', 'Okrsok', 'Comment', 'Číslo okrsku', 'APPEND_FAIL', 'Okr_Deffail');

-- Triggers. Any change of a rule marks the register for maintenance: Udrzba becomes TRUE in the
-- office row (the update passes through OcU_InsteadOfUpdate, which keeps it and refreshes the
-- version). The triggers read neither the old nor the new row.
CREATE FUNCTION Okr_Def_MarkMaintenance() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    UPDATE OcU SET Udrzba = TRUE;
    RETURN NULL;
END
$$;
CREATE TRIGGER Okr_Def_AfterInsert AFTER INSERT ON Okr_Def
    FOR EACH ROW EXECUTE FUNCTION Okr_Def_MarkMaintenance();
CREATE TRIGGER Okr_Def_AfterUpdate AFTER UPDATE ON Okr_Def
    FOR EACH ROW EXECUTE FUNCTION Okr_Def_MarkMaintenance();
CREATE TRIGGER Okr_Def_AfterDelete AFTER DELETE ON Okr_Def
    FOR EACH ROW EXECUTE FUNCTION Okr_Def_MarkMaintenance();
