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
CALL sp_ModifyFieldProperty('Adresy', 'PSC', 'Comment', 'Poštové smerovacie eíslo', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'PCD', 'Comment', 'Poeítaeové eíslo domu (index domu)', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'Okrsok', 'Field_Min_Value', '0', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'Okrsok', 'Field_Max_Value', '99', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'Okrsok', 'Field_Default_Value', '0', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'Okrsok', 'Field_Validation_Msg', 'Nesprávne eíslo okrsku', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'Okrsok', 'Comment', 'Eíslo volebného okrsku', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'IdKU', 'Field_Min_Value', '600010', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'IdKU', 'Field_Max_Value', '999999', 'APPEND_FAIL', 'Adresyfail');
