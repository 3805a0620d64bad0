-- Residence abroad of citizens.

-- Defaults, NULL rules, ranges and keys are field and table properties below, not column clauses.
CREATE TABLE ZP (
    RC1      char(6),
    RC2      char(4),
    Ulica    char(30),
    CisDomu  char(5),
    CisOrien char(5),
    CisByt   char(3),
    PSC      char(6),
    CastObce char(50),
    Obec     char(50),
    Okres    char(30),
    Stat     char(70),
    PobytOd  date,
    PobytDo  date,
    DatSkonc date,
    Pozn     char(100),
    DatZmeny date,
    PoznI    text
);

CALL sp_CreateIndex90('ZP', 'ZP.adi', 'IDX_RC', 'RC1;RC2', '', 2051, 512, '');

CALL sp_ModifyTableProperty('ZP', 'Table_Auto_Create', 'True', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyTableProperty('ZP', 'Table_Primary_Key', 'IDX_RC', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyTableProperty('ZP', 'Table_Permission_Level', '2', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyTableProperty('ZP', 'Table_Memo_Block_Size', '8', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyTableProperty('ZP', 'Triggers_Disabled', 'False', 'APPEND_FAIL', 'ZPfail');

CALL sp_ModifyFieldProperty('ZP', 'RC1', 'Comment', 'Prvá eas? rodného eísla', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'RC2', 'Comment', 'Druhá eas? rodného eísla', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'Ulica', 'Comment', 'Názov ulice', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'CisDomu', 'Comment', 'Súpisné eíslo', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'CisOrien', 'Comment', 'Orientaené eíslo', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'CisByt', 'Comment', 'Eíslo bytu', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'PSC', 'Comment', 'Poštové smerovacie eíslo', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'CastObce', 'Comment', 'Názov easti obce', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'Obec', 'Comment', 'Názov obce/mesta', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'Okres', 'Comment', 'Názov okresu', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'Stat', 'Comment', 'Štát pobytu', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'PobytOd', 'Comment', 'Pobyt v zahranieí od:', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'PobytDo', 'Comment', 'Pobyt v zahranieí do:', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'Pozn', 'Comment', 'Poznamka...', 'APPEND_FAIL', 'ZPfail');
