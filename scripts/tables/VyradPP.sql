-- Archive: ended temporary residences.

-- Defaults, NULL rules, ranges and keys are field and table properties below, not column clauses.
CREATE TABLE VyradPP (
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
    PP_DatPrihl    date,
    PP_Do          date,
    PP_DatSkonc    date,
    PP_Obec        char(50),
    PP_Cast        char(40),
    PP_Ulica       char(30),
    PP_CisDomu     integer,
    PP_CisOrien    integer,
    PP_CisOrienZn  char(1),
    PP_CisByt      char(3),
    PP_Okres       char(30),
    PP_PSC         char(6),
    PP_PCD         char(10),
    TP_Obec        char(50),
    TP_Cast        char(40),
    TP_Ulica       char(30),
    TP_CisDomu     char(5),
    TP_CisOrien    char(5),
    TP_CisByt      char(3),
    TP_Okres       char(30),
    TP_Stat        char(70),
    TP_PSC         char(6),
    TP_Zahr        boolean,
    DatZmeny       date,
    PP_Pozn        char(100),
    Adopcia        boolean,
    Suhlas         text,
    ZaznamO        text,
    PoznI          text
);

CALL sp_CreateIndex90('VyradPP', 'VyradPP.adi', 'IDX_RC_DATPRIHL', 'RC1;RC2;PP_DatPrihl', '', 2051, 512, '');
CALL sp_CreateIndex90('VyradPP', 'VyradPP.adi', 'IDX_PRMENO', 'Priezv;Meno', '', 2, 512, '');
CALL sp_CreateIndex90('VyradPP', 'VyradPP.adi', 'IDX_DATSKONC', 'PP_DatSkonc', '', 2, 512, '');

CALL sp_ModifyTableProperty('VyradPP', 'Table_Auto_Create', 'True', 'APPEND_FAIL', 'VyradPPfail');
CALL sp_ModifyTableProperty('VyradPP', 'Table_Primary_Key', 'IDX_RC_DATPRIHL', 'APPEND_FAIL', 'VyradPPfail');
CALL sp_ModifyTableProperty('VyradPP', 'Table_Default_Index', 'idx_PrMeno', 'APPEND_FAIL', 'VyradPPfail');
CALL sp_ModifyTableProperty('VyradPP', 'Table_Permission_Level', '2', 'APPEND_FAIL', 'VyradPPfail');
CALL sp_ModifyTableProperty('VyradPP', 'Triggers_Disabled', 'False', 'APPEND_FAIL', 'VyradPPfail');

CALL sp_ModifyFieldProperty('VyradPP', 'Trest', 'Field_Min_Value', '0', 'APPEND_FAIL', 'VyradPPfail');
CALL sp_ModifyFieldProperty('VyradPP', 'Trest', 'Field_Max_Value', '2', 'APPEND_FAIL', 'VyradPPfail');
CALL sp_ModifyFieldProperty('VyradPP', 'Trest', 'Field_Default_Value', '0', 'APPEND_FAIL', 'VyradPPfail');
CALL sp_ModifyFieldProperty('VyradPP', 'Trest', 'Comment', 'Vo výkone trestu...', 'APPEND_FAIL', 'VyradPPfail');
CALL sp_ModifyFieldProperty('VyradPP', 'ObcanSR', 'Comment', 'Občan SR...', 'APPEND_FAIL', 'VyradPPfail');
CALL sp_ModifyFieldProperty('VyradPP', 'PP_DatSkonc', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'VyradPPfail');
CALL sp_ModifyFieldProperty('VyradPP', 'Adopcia', 'Comment', 'Vyradene z dovodu adopcie...', 'APPEND_FAIL', 'VyradPPfail');

-- Trigger. An update rewrites the row found by its old key (RC1, RC2, PP_DatPrihl), the key included, so a key can
-- be corrected; DatZmeny left NULL becomes today. A row whose old key holds a NULL is not found by a
-- key comparison, so such an update changes nothing.
CREATE FUNCTION tr_RA_VyradPP_InsteadOfUpdate() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF OLD.RC1 IS NULL OR OLD.RC2 IS NULL OR OLD.PP_DatPrihl IS NULL THEN
        RETURN NULL;
    END IF;
    NEW.DatZmeny := coalesce(NEW.DatZmeny, current_date);
    RETURN NEW;
END
$$;
CREATE TRIGGER tr_RA_VyradPP_InsteadOfUpdate BEFORE UPDATE ON VyradPP
    FOR EACH ROW EXECUTE FUNCTION tr_RA_VyradPP_InsteadOfUpdate();
