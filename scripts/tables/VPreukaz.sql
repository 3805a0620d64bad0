-- Voter cards issued for an election or referendum.

-- Defaults, NULL rules, ranges and keys are field and table properties below, not column clauses.
CREATE TABLE VPreukaz (
    DruhVolby     smallint,
    DatumVolby    date,
    RC1           char(6),
    RC2           char(4),
    TitulPred     char(10),
    TitulZa       char(10),
    Priezv        char(36),
    Meno          char(24),
    Rodeny        char(36),
    DatNar        date,
    ObcanSR       boolean,
    TP_Bez        boolean,
    TP_Obec       char(50),
    TP_Cast       char(40),
    TP_Ulica      char(30),
    TP_CisDomu    integer,
    TP_CisOrien   integer,
    TP_CisOrienZn char(1),
    TP_CisByt     char(3),
    TP_PSC        char(6),
    TP_PCD        char(10),
    TP_Okres      char(30),
    Okrsok        smallint,
    CisloPreukazu char(10),
    DatumVydania  date
);

CALL sp_CreateIndex90('VPreukaz', 'VPreukaz.adi', 'IDX_VPREUKAZ_UNIQUE', 'DruhVolby;DatumVolby;RC1;RC2', '', 2051, 512, '');

-- The key's fields are NOT NULL before the key is declared: its index then becomes the primary key
-- as it stands (declared the other way round, the index is built twice more).
CALL sp_ModifyFieldProperty('VPreukaz', 'DruhVolby', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'VPreukazfail');
CALL sp_ModifyFieldProperty('VPreukaz', 'DatumVolby', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'VPreukazfail');
CALL sp_ModifyFieldProperty('VPreukaz', 'RC1', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'VPreukazfail');
CALL sp_ModifyFieldProperty('VPreukaz', 'RC2', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'VPreukazfail');

CALL sp_ModifyTableProperty('VPreukaz', 'Table_Auto_Create', 'True', 'APPEND_FAIL', 'VPreukazfail');
CALL sp_ModifyTableProperty('VPreukaz', 'Table_Primary_Key', 'IDX_VPREUKAZ_UNIQUE', 'APPEND_FAIL', 'VPreukazfail');
CALL sp_ModifyTableProperty('VPreukaz', 'Table_Default_Index', 'IDX_VPreukaz_Unique', 'APPEND_FAIL', 'VPreukazfail');
CALL sp_ModifyTableProperty('VPreukaz', 'Table_Permission_Level', '2', 'APPEND_FAIL', 'VPreukazfail');
CALL sp_ModifyTableProperty('VPreukaz', 'Table_Memo_Block_Size', '8', 'APPEND_FAIL', 'VPreukazfail');
CALL sp_ModifyTableProperty('VPreukaz', 'Triggers_Disabled', 'False', 'APPEND_FAIL', 'VPreukazfail');

CALL sp_ModifyFieldProperty('VPreukaz', 'DruhVolby', 'Field_Min_Value', '1', 'APPEND_FAIL', 'VPreukazfail');
CALL sp_ModifyFieldProperty('VPreukaz', 'DruhVolby', 'Field_Max_Value', '7', 'APPEND_FAIL', 'VPreukazfail');
CALL sp_ModifyFieldProperty('VPreukaz', 'DruhVolby', 'Field_Validation_Msg', 'Neplatné číslo druhu volieb/referenda', 'APPEND_FAIL', 'VPreukazfail');
CALL sp_ModifyFieldProperty('VPreukaz', 'DruhVolby', 'Comment', 'Druh volieb /1-NR SR, 4-PREZIDENT, 5-EP, 6-REFERENDUM/', 'APPEND_FAIL', 'VPreukazfail');
CALL sp_ModifyFieldProperty('VPreukaz', 'DatumVolby', 'Comment', 'Dátum volieb, referenda...', 'APPEND_FAIL', 'VPreukazfail');
CALL sp_ModifyFieldProperty('VPreukaz', 'ObcanSR', 'Comment', 'Obcan SR: Ano/Nie', 'APPEND_FAIL', 'VPreukazfail');
CALL sp_ModifyFieldProperty('VPreukaz', 'TP_Obec', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'VPreukazfail');
CALL sp_ModifyFieldProperty('VPreukaz', 'Okrsok', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'VPreukazfail');
CALL sp_ModifyFieldProperty('VPreukaz', 'DatumVydania', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'VPreukazfail');
