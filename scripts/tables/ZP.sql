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

CALL sp_ModifyFieldProperty('ZP', 'RC1', 'Comment', 'Prvá časť rodného čísla', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'RC2', 'Comment', 'Druhá časť rodného čísla', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'Ulica', 'Comment', 'Názov ulice', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'CisDomu', 'Comment', 'Súpisné číslo', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'CisOrien', 'Comment', 'Orientaené číslo', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'CisByt', 'Comment', 'Číslo bytu', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'PSC', 'Comment', 'Poštové smerovacie číslo', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'CastObce', 'Comment', 'Názov časti obce', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'Obec', 'Comment', 'Názov obce/mesta', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'Okres', 'Comment', 'Názov okresu', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'Stat', 'Comment', 'Štát pobytu', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'PobytOd', 'Comment', 'Pobyt v zahraničí od:', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'PobytDo', 'Comment', 'Pobyt v zahraničí do:', 'APPEND_FAIL', 'ZPfail');
CALL sp_ModifyFieldProperty('ZP', 'Pozn', 'Comment', 'Poznamka...', 'APPEND_FAIL', 'ZPfail');

-- Triggers. A residence abroad needs the person's permanent residence; every change refreshes the
-- person's flags.
CREATE FUNCTION tr_RA_ZP_AfterInsert() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    CALL sp_RA_Pobyty(NEW.RC1::bpchar, NEW.RC2::bpchar);
    RETURN NULL;
END
$$;
CREATE TRIGGER tr_RA_ZP_AfterInsert AFTER INSERT ON ZP
    FOR EACH ROW EXECUTE FUNCTION tr_RA_ZP_AfterInsert();

CREATE FUNCTION tr_RA_ZP_AfterUpdate() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    CALL sp_RA_Pobyty(NEW.RC1::bpchar, NEW.RC2::bpchar);
    RETURN NULL;
END
$$;
CREATE TRIGGER tr_RA_ZP_AfterUpdate AFTER UPDATE ON ZP
    FOR EACH ROW EXECUTE FUNCTION tr_RA_ZP_AfterUpdate();

CREATE FUNCTION tr_RA_ZP_AfterDelete() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    CALL sp_RA_Pobyty(OLD.RC1::bpchar, OLD.RC2::bpchar);
    RETURN NULL;
END
$$;
CREATE TRIGGER tr_RA_ZP_AfterDelete AFTER DELETE ON ZP
    FOR EACH ROW EXECUTE FUNCTION tr_RA_ZP_AfterDelete();

-- Serves both tr_RA_ZP_BeforeInsert and tr_RA_ZP_BeforeUpdate. The birth number may be NULL here
-- (no NULL rule); such a row has no TP row either, and is refused with a missing part left empty.
CREATE FUNCTION tr_RA_ZP_Before() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT FROM TP t WHERE t.RC1 = NEW.RC1 AND t.RC2 = NEW.RC2) THEN
        RAISE EXCEPTION USING ERRCODE = 'R2522',
            MESSAGE = 'Občan s RČ ' || coalesce(trim(NEW.RC1), '') || '/' || coalesce(trim(NEW.RC2), '')
                      || ' nie je prihlásený na TP v obci';
    END IF;
    RETURN NEW;
END
$$;
CREATE TRIGGER tr_RA_ZP_BeforeInsert BEFORE INSERT ON ZP
    FOR EACH ROW EXECUTE FUNCTION tr_RA_ZP_Before();
CREATE TRIGGER tr_RA_ZP_BeforeUpdate BEFORE UPDATE ON ZP
    FOR EACH ROW EXECUTE FUNCTION tr_RA_ZP_Before();
