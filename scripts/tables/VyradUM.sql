-- Archive: deceased persons.

-- Defaults, NULL rules, ranges and keys are field and table properties below, not column clauses.
CREATE TABLE VyradUM (
    RC1            char(6),
    RC2            char(4),
    TitulPred      char(10),
    TitulZa        char(10),
    Priezv         char(36),
    Meno           char(24),
    Rodeny         char(36),
    DatNar         date,
    ZahrNar        boolean,
    StatNar        char(70),
    OkresNar       char(24),
    MiestoNar      char(50),
    Narodnost      char(20),
    Pohlavie       char(1),
    RodStav        char(1),
    DatUmr         date,
    MiestoUmr      char(50),
    Svojpravny     boolean,
    Trest          smallint,
    ObcanSR        boolean,
    COP            char(10),
    VydalOP        char(20),
    ManzRC1        char(6),
    ManzRC2        char(4),
    ManzPriezv     char(36),
    ManzMeno       char(24),
    ManzRodeny     char(36),
    ManzTitulPred  char(10),
    ManzTitulZa    char(10),
    DatZmRodStav   date,
    OtecRC1        char(6),
    OtecRC2        char(4),
    OtecPriezv     char(36),
    OtecMeno       char(24),
    OtecRodeny     char(36),
    OtecTitulPred  char(10),
    OtecTitulZa    char(10),
    MatkaRC1       char(6),
    MatkaRC2       char(4),
    MatkaPriezv    char(36),
    MatkaMeno      char(24),
    MatkaRodena    char(36),
    MatkaTitulPred char(10),
    MatkaTitulZa   char(10),
    KodZastupca    smallint,
    Zastupca       char(100),
    TP_DatPrihl    date,
    TP_Bez         boolean,
    TP_Obec        char(50),
    TP_Cast        char(40),
    TP_Ulica       char(30),
    TP_CisDomu     integer,
    TP_CisOrien    integer,
    TP_CisOrienZn  char(1),
    TP_CisByt      char(3),
    TP_PSC         char(6),
    TP_PCD         char(10),
    TP_Okres       char(30),
    PrveTP         boolean,
    PrveTPIdx      smallint,
    PrTP_Obec      char(50),
    PrTP_Cast      char(40),
    PrTP_Ulica     char(30),
    PrTP_CisDomu   char(5),
    PrTP_CisOrien  char(5),
    PrTP_CisByt    char(3),
    PrTP_Okres     char(30),
    PrTP_Stat      char(70),
    PrTP_PSC       char(6),
    PrTP_Zahr      boolean,
    DatZmeny       date,
    TP_Pozn        char(100),
    Vzdel          smallint,
    Dovod          smallint,
    PorCis         integer,
    Adopcia        boolean,
    Suhlas         text,
    ZaznamO        text,
    PoznI          text,
    NevoliEP       boolean
);

CALL sp_CreateIndex90('VyradUM', 'VyradUM.adi', 'IDX_RC', 'RC1;RC2', '', 2051, 512, '');
CALL sp_CreateIndex90('VyradUM', 'VyradUM.adi', 'IDX_PRMENO', 'Priezv;Meno', '', 2, 512, '');
CALL sp_CreateIndex90('VyradUM', 'VyradUM.adi', 'IDX_DATUMR', 'DatUmr', '', 2, 512, '');

-- The key's fields are NOT NULL before the key is declared: its index then becomes the primary key
-- as it stands (declared the other way round, the index is built twice more).
CALL sp_ModifyFieldProperty('VyradUM', 'RC1', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'VyradUMfail');
CALL sp_ModifyFieldProperty('VyradUM', 'RC2', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'VyradUMfail');

CALL sp_ModifyTableProperty('VyradUM', 'Table_Auto_Create', 'True', 'APPEND_FAIL', 'VyradUMfail');
CALL sp_ModifyTableProperty('VyradUM', 'Table_Primary_Key', 'IDX_RC', 'APPEND_FAIL', 'VyradUMfail');
CALL sp_ModifyTableProperty('VyradUM', 'Table_Default_Index', 'Idx_PrMeno', 'APPEND_FAIL', 'VyradUMfail');
CALL sp_ModifyTableProperty('VyradUM', 'Table_Permission_Level', '2', 'APPEND_FAIL', 'VyradUMfail');
CALL sp_ModifyTableProperty('VyradUM', 'Triggers_Disabled', 'False', 'APPEND_FAIL', 'VyradUMfail');

CALL sp_ModifyFieldProperty('VyradUM', 'Priezv', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'VyradUMfail');
CALL sp_ModifyFieldProperty('VyradUM', 'Meno', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'VyradUMfail');
CALL sp_ModifyFieldProperty('VyradUM', 'DatUmr', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'VyradUMfail');
CALL sp_ModifyFieldProperty('VyradUM', 'Trest', 'Field_Min_Value', '0', 'APPEND_FAIL', 'VyradUMfail');
CALL sp_ModifyFieldProperty('VyradUM', 'Trest', 'Field_Max_Value', '2', 'APPEND_FAIL', 'VyradUMfail');
CALL sp_ModifyFieldProperty('VyradUM', 'Trest', 'Field_Default_Value', '0', 'APPEND_FAIL', 'VyradUMfail');
CALL sp_ModifyFieldProperty('VyradUM', 'Trest', 'Comment', 'Vo výkone trestu 0, 1, 2...', 'APPEND_FAIL', 'VyradUMfail');
CALL sp_ModifyFieldProperty('VyradUM', 'ObcanSR', 'Comment', 'Občan SR A/N...', 'APPEND_FAIL', 'VyradUMfail');
CALL sp_ModifyFieldProperty('VyradUM', 'Vzdel', 'Field_Min_Value', '0', 'APPEND_FAIL', 'VyradUMfail');
CALL sp_ModifyFieldProperty('VyradUM', 'Vzdel', 'Field_Max_Value', '4', 'APPEND_FAIL', 'VyradUMfail');
CALL sp_ModifyFieldProperty('VyradUM', 'Dovod', 'Field_Min_Value', '0', 'APPEND_FAIL', 'VyradUMfail');
CALL sp_ModifyFieldProperty('VyradUM', 'Dovod', 'Field_Max_Value', '9', 'APPEND_FAIL', 'VyradUMfail');
CALL sp_ModifyFieldProperty('VyradUM', 'PorCis', 'Field_Min_Value', '0', 'APPEND_FAIL', 'VyradUMfail');
CALL sp_ModifyFieldProperty('VyradUM', 'Adopcia', 'Comment', 'Vyradene z dovodu adopcie', 'APPEND_FAIL', 'VyradUMfail');

-- Trigger. An update rewrites the row found by its old key (RC1, RC2), the key included, so a key can
-- be corrected; DatZmeny left NULL becomes today. A row whose old key holds a NULL is not found by a
-- key comparison, so such an update changes nothing.
CREATE FUNCTION tr_RA_VyradUM_InsteadOfUpdate() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF OLD.RC1 IS NULL OR OLD.RC2 IS NULL THEN
        RETURN NULL;
    END IF;
    NEW.DatZmeny := coalesce(NEW.DatZmeny, current_date);
    RETURN NEW;
END
$$;
CREATE TRIGGER tr_RA_VyradUM_InsteadOfUpdate BEFORE UPDATE ON VyradUM
    FOR EACH ROW EXECUTE FUNCTION tr_RA_VyradUM_InsteadOfUpdate();
