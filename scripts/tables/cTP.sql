-- Foreigners with permanent residence.

-- Defaults, NULL rules, ranges and keys are field and table properties below, not column clauses.
CREATE TABLE cTP (
    RC1         char(6),
    RC2         char(4),
    IdAdresa    smallint,
    CisByt      char(3),
    TP_Bez      boolean,
    Volby       boolean,
    VolbyEP     boolean,
    VolObvSt    char(70),
    ZiadostDna  date,
    PrveVolbyEP char(4)
);

CALL sp_CreateIndex90('cTP', 'cTP.adi', 'IDX_RC', 'RC1;RC2', '', 2051, 512, '');
CALL sp_CreateIndex90('cTP', 'cTP.adi', 'IDADRESA', 'IdAdresa', '', 2, 512, '');

-- The key's fields are NOT NULL before the key is declared: its index then becomes the primary key
-- as it stands (declared the other way round, the index is built twice more).
CALL sp_ModifyFieldProperty('cTP', 'RC1', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'cTPfail');
CALL sp_ModifyFieldProperty('cTP', 'RC2', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'cTPfail');

CALL sp_ModifyTableProperty('cTP', 'Table_Auto_Create', 'True', 'APPEND_FAIL', 'cTPfail');
CALL sp_ModifyTableProperty('cTP', 'Table_Primary_Key', 'IDX_RC', 'APPEND_FAIL', 'cTPfail');
CALL sp_ModifyTableProperty('cTP', 'Table_Default_Index', 'IDX_RC', 'APPEND_FAIL', 'cTPfail');
CALL sp_ModifyTableProperty('cTP', 'Table_Permission_Level', '2', 'APPEND_FAIL', 'cTPfail');
CALL sp_ModifyTableProperty('cTP', 'Comment', 'Cudzinci prihlásení na trvalý pobyt', 'APPEND_FAIL', 'cTPfail');
CALL sp_ModifyTableProperty('cTP', 'Triggers_Disabled', 'False', 'APPEND_FAIL', 'cTPfail');

CALL sp_ModifyFieldProperty('cTP', 'IdAdresa', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'cTPfail');
CALL sp_ModifyFieldProperty('cTP', 'Volby', 'Comment', 'Zapísať do zoznamu voličov (komunálne voľby, voľby do VUC, miestne referendum...)', 'APPEND_FAIL', 'cTPfail');
CALL sp_ModifyFieldProperty('cTP', 'VolbyEP', 'Comment', 'žiadosť o zapísanie do zoznamu voličov v SR', 'APPEND_FAIL', 'cTPfail');
CALL sp_ModifyFieldProperty('cTP', 'VolObvSt', 'Comment', 'Volebný obvod v členskom štáte EÚ v ktorom bol naposledy zapísaný v zozname voličov...', 'APPEND_FAIL', 'cTPfail');
CALL sp_ModifyFieldProperty('cTP', 'ZiadostDna', 'Comment', 'Dátum podania žiadosti o zapísanie do zoznamu', 'APPEND_FAIL', 'cTPfail');
CALL sp_ModifyFieldProperty('cTP', 'PrveVolbyEP', 'Comment', 'Prvé voľby v SR - rok', 'APPEND_FAIL', 'cTPfail');

-- Triggers. A foreigner's permanent residence is refused while the person is registered for
-- permanent or temporary residence as a citizen; a delete refreshes the person's flags.
CREATE FUNCTION tr_RA_cTP_Check() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF udf_TP_PP(NEW.RC1::bpchar, NEW.RC2::bpchar) THEN
        RAISE EXCEPTION USING ERRCODE = 'R2553', MESSAGE = 'Občan je prihlásený na trvalý alebo prechodný pobyt';
    END IF;
    NEW.TP_Bez := coalesce(NEW.TP_Bez, FALSE);
    RETURN NEW;
END
$$;
CREATE TRIGGER tr_RA_cTP_InsteadOfUpdate BEFORE UPDATE ON cTP
    FOR EACH ROW EXECUTE FUNCTION tr_RA_cTP_Check();

CREATE FUNCTION tr_RA_cTP_AfterDelete() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    CALL sp_RA_Pobyty(OLD.RC1::bpchar, OLD.RC2::bpchar);
    RETURN NULL;
END
$$;
CREATE TRIGGER tr_RA_cTP_AfterDelete AFTER DELETE ON cTP
    FOR EACH ROW EXECUTE FUNCTION tr_RA_cTP_AfterDelete();

CREATE TRIGGER tr_RA_cTP_InsteadOfInsert BEFORE INSERT ON cTP
    FOR EACH ROW EXECUTE FUNCTION tr_RA_cTP_Check();
