-- Archive: ended residences abroad.

-- Defaults, NULL rules, ranges and keys are field and table properties below, not column clauses.
CREATE TABLE VyradZP (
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
    ZP_PobytOd     date,
    ZP_PobytDo     date,
    ZP_DatSkonc    date,
    ZP_Obec        char(50),
    ZP_Stat        char(70),
    TP_Obec        char(50),
    TP_Cast        char(40),
    TP_Ulica       char(30),
    TP_CisDomu     integer,
    TP_CisOrien    integer,
    TP_CisOrienZn  char(1),
    TP_CisByt      char(3),
    TP_PSC         char(6),
    TP_PCD         char(10),
    TP_Stat        char(70),
    TP_Okres       char(30),
    TP_Bez         boolean,
    DatZmeny       date,
    ZP_Pozn        char(100),
    Adopcia        boolean,
    PoznI          text
);

CALL sp_CreateIndex90('VyradZP', 'VyradZP.adi', 'IDX_RC_POBYTOD', 'RC1;RC2;ZP_PobytOd', '', 2051, 512, '');
CALL sp_CreateIndex90('VyradZP', 'VyradZP.adi', 'IDX_PRMENO', 'Priezv;Meno', '', 2, 512, '');
CALL sp_CreateIndex90('VyradZP', 'VyradZP.adi', 'IDX_DATSKONC', 'ZP_DatSkonc', '', 2, 512, '');

CALL sp_ModifyTableProperty('VyradZP', 'Table_Auto_Create', 'True', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyTableProperty('VyradZP', 'Table_Primary_Key', 'IDX_RC_POBYTOD', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyTableProperty('VyradZP', 'Table_Default_Index', 'IDX_PRMENO', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyTableProperty('VyradZP', 'Table_Permission_Level', '2', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyTableProperty('VyradZP', 'Triggers_Disabled', 'False', 'APPEND_FAIL', 'VyradZPfail');

CALL sp_ModifyFieldProperty('VyradZP', 'Trest', 'Field_Min_Value', '0', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyFieldProperty('VyradZP', 'Trest', 'Field_Max_Value', '2', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyFieldProperty('VyradZP', 'Trest', 'Field_Default_Value', '0', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyFieldProperty('VyradZP', 'Trest', 'Comment', 'Vo výkone trestu...', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyFieldProperty('VyradZP', 'ObcanSR', 'Comment', 'Občan SR...', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyFieldProperty('VyradZP', 'ZP_DatSkonc', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyFieldProperty('VyradZP', 'TP_Obec', 'Comment', 'Trvaly pobyt - nazov obce', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyFieldProperty('VyradZP', 'TP_Cast', 'Comment', 'Trvaly pobyt - Cast obce', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyFieldProperty('VyradZP', 'TP_Ulica', 'Comment', 'Trvaly pobyt - nazov ulice', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyFieldProperty('VyradZP', 'TP_CisDomu', 'Comment', 'Trvaly pobyt - supisne cislo', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyFieldProperty('VyradZP', 'TP_CisOrien', 'Comment', 'Trvaly pobyt - orientacne cislo', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyFieldProperty('VyradZP', 'TP_CisOrienZn', 'Comment', 'Trvaly pobyt - znak orientacneho cisla', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyFieldProperty('VyradZP', 'TP_CisByt', 'Comment', 'Trvaly pobyt - cislo bytu', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyFieldProperty('VyradZP', 'TP_PSC', 'Comment', 'Trvaly pobyt - PSC', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyFieldProperty('VyradZP', 'TP_PCD', 'Comment', 'Trvaly pobyt - index domu', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyFieldProperty('VyradZP', 'TP_Stat', 'Comment', 'Trvaly pobyt - Stat', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyFieldProperty('VyradZP', 'TP_Okres', 'Comment', 'Trvaly pobyt - nazov okresu', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyFieldProperty('VyradZP', 'TP_Bez', 'Comment', 'Trvaly pobyt bez adresy', 'APPEND_FAIL', 'VyradZPfail');
CALL sp_ModifyFieldProperty('VyradZP', 'Adopcia', 'Comment', 'Vyradene z dovodu adopcie...', 'APPEND_FAIL', 'VyradZPfail');

-- Trigger. An update rewrites the row found by its old key (RC1, RC2, ZP_PobytOd), the key included, so a key can
-- be corrected; DatZmeny left NULL becomes today. A row whose old key holds a NULL is not found by a
-- key comparison, so such an update changes nothing.
CREATE FUNCTION tr_RA_VyradZP_InsteadOfUpdate() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF OLD.RC1 IS NULL OR OLD.RC2 IS NULL OR OLD.ZP_PobytOd IS NULL THEN
        RETURN NULL;
    END IF;
    NEW.DatZmeny := coalesce(NEW.DatZmeny, current_date);
    RETURN NEW;
END
$$;
CREATE TRIGGER tr_RA_VyradZP_InsteadOfUpdate BEFORE UPDATE ON VyradZP
    FOR EACH ROW EXECUTE FUNCTION tr_RA_VyradZP_InsteadOfUpdate();
