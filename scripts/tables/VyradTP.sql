-- Archive: ended permanent residences.

-- Defaults, NULL rules, ranges and keys are field and table properties below, not column clauses.
CREATE TABLE VyradTP (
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
    TP_DatSkonc    date,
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
    NvTP_Obec      char(50),
    NvTP_Cast      char(40),
    NvTP_Ulica     char(30),
    NvTP_CisDomu   char(5),
    NvTP_CisOrien  char(5),
    NvTP_CisByt    char(3),
    NvTP_Okres     char(30),
    NvTP_Stat      char(70),
    NvTP_PSC       char(6),
    NvTP_Zahr      boolean,
    DatZmeny       date,
    TP_Pozn        char(100),
    Vzdel_Prist    smallint,
    Dovod_Prist    smallint,
    PorCis_Prist   integer,
    Vzdel_Odst     smallint,
    Dovod_Odst     smallint,
    PorCis_Odst    integer,
    Adopcia        boolean,
    Suhlas         text,
    ZaznamO        text,
    PoznI          text,
    NevoliEP       boolean
);

CALL sp_CreateIndex90('VyradTP', 'VyradTP.adi', 'IDX_RC_DATPRIHL', 'RC1;RC2;TP_DatPrihl', '', 2051, 512, '');
CALL sp_CreateIndex90('VyradTP', 'VyradTP.adi', 'IDX_PRMENO', 'Priezv;Meno', '', 2, 512, '');
CALL sp_CreateIndex90('VyradTP', 'VyradTP.adi', 'IDX_DATSKONC', 'TP_DatSkonc', '', 2, 512, '');

-- The key's fields are NOT NULL before the key is declared: its index then becomes the primary key
-- as it stands (declared the other way round, the index is built twice more).
CALL sp_ModifyFieldProperty('VyradTP', 'RC1', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'RC2', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'TP_DatPrihl', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'VyradTPfail');

CALL sp_ModifyTableProperty('VyradTP', 'Table_Auto_Create', 'True', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyTableProperty('VyradTP', 'Table_Primary_Key', 'IDX_RC_DATPRIHL', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyTableProperty('VyradTP', 'Table_Default_Index', 'IDX_PRMENO', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyTableProperty('VyradTP', 'Table_Permission_Level', '2', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyTableProperty('VyradTP', 'Triggers_Disabled', 'False', 'APPEND_FAIL', 'VyradTPfail');

CALL sp_ModifyFieldProperty('VyradTP', 'DatNar', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'Trest', 'Field_Min_Value', '0', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'Trest', 'Field_Max_Value', '2', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'Trest', 'Field_Default_Value', '0', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'Trest', 'Comment', 'Vo výkone trestu 0, 1, 2...', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'ObcanSR', 'Comment', 'Občan SR A/N...', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'TP_DatSkonc', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'Vzdel_Prist', 'Field_Min_Value', '0', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'Vzdel_Prist', 'Field_Max_Value', '4', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'Vzdel_Prist', 'Comment', 'Kód vzdelanie pri prisťahovaní', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'Dovod_Prist', 'Field_Min_Value', '0', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'Dovod_Prist', 'Field_Max_Value', '9', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'Dovod_Prist', 'Comment', 'Dôvod sťahovania pri prisťahovaní', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'PorCis_Prist', 'Field_Min_Value', '0', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'PorCis_Prist', 'Comment', 'Poradové číslo hlásenia pri pri?ahovaní', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'Vzdel_Odst', 'Field_Min_Value', '0', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'Vzdel_Odst', 'Field_Max_Value', '4', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'Vzdel_Odst', 'Comment', 'Kód vzdelania pri odsťahovaní', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'Dovod_Odst', 'Field_Min_Value', '0', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'Dovod_Odst', 'Field_Max_Value', '9', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'Dovod_Odst', 'Comment', 'Dôvod sťahovania pri odsťahovaní', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'PorCis_Odst', 'Field_Min_Value', '0', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'PorCis_Odst', 'Comment', 'Poradové číslo hlásenia pri odsťahovaní', 'APPEND_FAIL', 'VyradTPfail');
CALL sp_ModifyFieldProperty('VyradTP', 'Adopcia', 'Comment', 'Vyradene z dovodu adopcie...', 'APPEND_FAIL', 'VyradTPfail');

-- Trigger. An update rewrites the row found by its old key (RC1, RC2, TP_DatPrihl), the key included, so a key can
-- be corrected; DatZmeny left NULL becomes today. A row whose old key holds a NULL is not found by a
-- key comparison, so such an update changes nothing.
CREATE FUNCTION tr_RA_VyradTP_InsteadOfUpdate() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF OLD.RC1 IS NULL OR OLD.RC2 IS NULL OR OLD.TP_DatPrihl IS NULL THEN
        RETURN NULL;
    END IF;
    NEW.DatZmeny := coalesce(NEW.DatZmeny, current_date);
    RETURN NEW;
END
$$;
CREATE TRIGGER tr_RA_VyradTP_InsteadOfUpdate BEFORE UPDATE ON VyradTP
    FOR EACH ROW EXECUTE FUNCTION tr_RA_VyradTP_InsteadOfUpdate();
