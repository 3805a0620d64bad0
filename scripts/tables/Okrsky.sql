-- Electoral districts with their polling stations.

-- Defaults, NULL rules, ranges and keys are field and table properties below, not column clauses.
CREATE TABLE Okrsky (
    Okrsok     smallint,
    NazVolM    char(60),
    NazVolMMen char(60),
    IdAdresa   smallint
);

CALL sp_CreateIndex90('Okrsky', 'Okrsky.adi', 'OKRSOK', 'Okrsok', '', 2051, 512, '');
CALL sp_CreateIndex90('Okrsky', 'Okrsky.adi', 'IDADRESA', 'IdAdresa', '', 2, 512, '');

-- The key's fields are NOT NULL before the key is declared: its index then becomes the primary key
-- as it stands (declared the other way round, the index is built twice more).
CALL sp_ModifyFieldProperty('Okrsky', 'Okrsok', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'Okrskyfail');

CALL sp_ModifyTableProperty('Okrsky', 'Table_Auto_Create', 'True', 'APPEND_FAIL', 'Okrskyfail');
CALL sp_ModifyTableProperty('Okrsky', 'Table_Primary_Key', 'OKRSOK', 'APPEND_FAIL', 'Okrskyfail');
CALL sp_ModifyTableProperty('Okrsky', 'Table_Default_Index', 'Okrsok', 'APPEND_FAIL', 'Okrskyfail');
CALL sp_ModifyTableProperty('Okrsky', 'Table_Permission_Level', '2', 'APPEND_FAIL', 'Okrskyfail');
CALL sp_ModifyTableProperty('Okrsky', 'Table_Memo_Block_Size', '8', 'APPEND_FAIL', 'Okrskyfail');
CALL sp_ModifyTableProperty('Okrsky', 'Triggers_Disabled', 'False', 'APPEND_FAIL', 'Okrskyfail');

CALL sp_ModifyFieldProperty('Okrsky', 'Okrsok', 'Field_Min_Value', '1', 'APPEND_FAIL', 'Okrskyfail');
CALL sp_ModifyFieldProperty('Okrsky', 'Okrsok', 'Field_Max_Value', '99', 'APPEND_FAIL', 'Okrskyfail');
CALL sp_ModifyFieldProperty('Okrsky', 'Okrsok', 'Field_Validation_Msg', 'Neplatné číslo okrsku', 'APPEND_FAIL', 'Okrskyfail');
CALL sp_ModifyFieldProperty('Okrsky', 'Okrsok', 'Comment', 'Číslo volebného okrsku', 'APPEND_FAIL', 'Okrskyfail');
CALL sp_ModifyFieldProperty('Okrsky', 'NazVolM', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'Okrskyfail');
CALL sp_ModifyFieldProperty('Okrsky', 'NazVolM', 'Field_Validation_Msg', 'Neplatný názov volebnej miestnosti', 'APPEND_FAIL', 'Okrskyfail');
CALL sp_ModifyFieldProperty('Okrsky', 'NazVolM', 'Comment', 'Názov volebnej miestnosti', 'APPEND_FAIL', 'Okrskyfail');
CALL sp_ModifyFieldProperty('Okrsky', 'NazVolMMen', 'Comment', 'Nazov volebnej miestnosti v jazyku narodnostnych mensin', 'APPEND_FAIL', 'Okrskyfail');
CALL sp_ModifyFieldProperty('Okrsky', 'IdAdresa', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'Okrskyfail');
CALL sp_ModifyFieldProperty('Okrsky', 'IdAdresa', 'Comment', 'Číselný kód adresy volebnej miestnosti', 'APPEND_FAIL', 'Okrskyfail');
