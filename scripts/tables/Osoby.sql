-- Persons of the register, keyed by the birth number.

-- Defaults, NULL rules, ranges and keys are field and table properties below, not column clauses.
CREATE TABLE Osoby (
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
    Trest          smallint,
    Svojpravny     boolean,
    ObcanSR        boolean,
    ObcanEU        boolean,
    StatObc        char(70),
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
    DatZmeny       date,
    DatUmr         date,
    MiestoUmr      char(50),
    TP             boolean,
    PP             boolean,
    ZP             boolean,
    cTP            boolean
);

CALL sp_CreateIndex90('Osoby', 'Osoby.adi', 'OSOBY_RC', 'RC1;RC2', '', 2051, 512, '');
CALL sp_CreateIndex90('Osoby', 'Osoby.adi', 'OSOBY_MENO', 'Priezv;Meno', '', 2, 512, '');
CALL sp_CreateIndex90('Osoby', 'Osoby.adi', 'OSOBY_MANZRC', 'ManzRC1;ManzRC2', '', 2, 512, '');
CALL sp_CreateIndex90('Osoby', 'Osoby.adi', 'OSOBY_OTECRC', 'OtecRC1;OtecRC2', '', 2, 512, '');
CALL sp_CreateIndex90('Osoby', 'Osoby.adi', 'OSOBY_MATKARC', 'MatkaRC1;MatkaRC2', '', 2, 512, '');

CALL sp_ModifyTableProperty('Osoby', 'Table_Auto_Create', 'True', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyTableProperty('Osoby', 'Table_Primary_Key', 'OSOBY_RC', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyTableProperty('Osoby', 'Table_Default_Index', 'OSOBY_MENO', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyTableProperty('Osoby', 'Table_Permission_Level', '2', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyTableProperty('Osoby', 'Triggers_Disabled', 'False', 'APPEND_FAIL', 'Osobyfail');

CALL sp_ModifyFieldProperty('Osoby', 'RC1', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'RC1', 'Comment', 'Prvá eas? rodného eísla', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'RC2', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'RC2', 'Comment', 'Druhá eas? rodného eísla', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'TitulPred', 'Comment', 'Titul pred menom', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'TitulZa', 'Comment', 'Titul za menom', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Priezv', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Priezv', 'Comment', 'Priezvisko osoby', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Meno', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Meno', 'Comment', 'Meno osoby', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Rodeny', 'Comment', 'Rodné priezvisko osoby', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'DatNar', 'Comment', 'Dátum narodenia', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ZahrNar', 'Comment', 'Narodený(-á)  v zahranieí A/N', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'StatNar', 'Comment', 'Štát narodenia', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'OkresNar', 'Comment', 'Okres narodenia', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'MiestoNar', 'Comment', 'Miesto narodenia', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Narodnost', 'Comment', 'Národnos?', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Pohlavie', 'Comment', 'Pohlavie', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'RodStav', 'Comment', 'Rodinný stav', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Trest', 'Field_Min_Value', '0', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Trest', 'Field_Max_Value', '2', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Trest', 'Field_Default_Value', '0', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Trest', 'Field_Validation_Msg', 'Neplatný kód pre výkon trestu', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Trest', 'Comment', 'Vo výkone trestu...0-bez trestu, 1-trest, 2-obzvláš? závažný zloein', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Svojpravny', 'Comment', 'Svojprávny', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ObcanSR', 'Comment', 'Obean SR : (Ano/Nie)', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ObcanEU', 'Comment', 'Obean iného elenského štátu EÚ', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'StatObc', 'Comment', 'Štátne obeianstvo', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'COP', 'Comment', 'Eíslo obeianskeho preukazu', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'VydalOP', 'Comment', 'Vydal OP', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ManzRC1', 'Comment', 'Manžel(ka) - prvá eas? rodného eísla', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ManzRC2', 'Comment', 'Manžel(ka) - druhá eas? rodného eísla', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ManzPriezv', 'Comment', 'Manžel(ka) - priezvisko', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ManzMeno', 'Comment', 'Manžel(ka) - meno', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ManzRodeny', 'Comment', 'Manžel(ka) - rodné priezvisko', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ManzTitulPred', 'Comment', 'Manžel(ka) - titul pred menom', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ManzTitulZa', 'Comment', 'Manžel(ka) - titul za menom', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'DatZmRodStav', 'Comment', 'Dátum poslednej zmeny rodinného stavu...', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'OtecRC1', 'Comment', 'Otec - prvá eas? rodného eísla', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'OtecRC2', 'Comment', 'Otec - druhá eas? rodného eísla', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'OtecPriezv', 'Comment', 'Otec - priezvisko', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'OtecMeno', 'Comment', 'Otec - meno', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'OtecRodeny', 'Comment', 'Otec - rodné priezvisko', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'OtecTitulPred', 'Comment', 'Otec - titul pred menom', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'OtecTitulZa', 'Comment', 'Otec - titul za menom', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'MatkaRC1', 'Comment', 'Matka - prvá eas? rodného eísla', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'MatkaRC2', 'Comment', 'Matka - druhá eas? rodného eísla', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'MatkaPriezv', 'Comment', 'Matka - priezvisko', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'MatkaMeno', 'Comment', 'Matka - meno', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'MatkaRodena', 'Comment', 'Matka - rodné priezvisko', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'MatkaTitulPred', 'Comment', 'Matka - titul pred menom', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'MatkaTitulZa', 'Comment', 'Matka - titul za menom', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'KodZastupca', 'Comment', 'Kod zastupcu...', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Zastupca', 'Comment', 'Zákonný zástupca', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'DatZmeny', 'Comment', 'Dátum poslednej zmeny na karte', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'DatUmr', 'Comment', 'Dátum úmrtia', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'MiestoUmr', 'Comment', 'Miesto úmrtia', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'TP', 'Comment', 'Obean SR - Je prihlásený na trvalý pobyt v obci', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'PP', 'Comment', 'Obean SR - Je prihlásený na prechodný pobyt v obci', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ZP', 'Comment', 'Obean SR - Je prihlásený na prechodný pobyt v zahranieí', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'cTP', 'Comment', 'Cudzinec - ei je prihlásený na trvlaý popbyt', 'APPEND_FAIL', 'Osobyfail');
