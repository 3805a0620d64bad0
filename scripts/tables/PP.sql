-- Temporary residence of citizens.

-- Defaults, NULL rules, ranges and keys are field and table properties below, not column clauses.
CREATE TABLE PP (
    RC1         char(6),
    RC2         char(4),
    IdAdresa    integer,
    CisByt      char(3),
    DatPrihl    date,
    PP_Do       date,
    DatSkonc    date,
    TP_Obec     char(50),
    TP_Cast     char(40),
    TP_Ulica    char(30),
    TP_CisDomu  char(5),
    TP_CisOrien char(5),
    TP_CisByt   char(3),
    TP_Okres    char(30),
    TP_Stat     char(70),
    TP_Zahr     boolean,
    TP_PSC      char(6),
    Pozn        char(100),
    DatZmeny    date,
    Suhlas      text,
    ZaznamO     text,
    PoznI       text
);

CALL sp_CreateIndex90('PP', 'PP.adi', 'IDX_RC', 'RC1;RC2', '', 2051, 512, '');
CALL sp_CreateIndex90('PP', 'PP.adi', 'IDADRESA', 'IdAdresa', '', 2, 512, '');

-- The key's fields are NOT NULL before the key is declared: its index then becomes the primary key
-- as it stands (declared the other way round, the index is built twice more).
CALL sp_ModifyFieldProperty('PP', 'RC1', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'PPfail');
CALL sp_ModifyFieldProperty('PP', 'RC2', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'PPfail');

CALL sp_ModifyTableProperty('PP', 'Table_Auto_Create', 'True', 'APPEND_FAIL', 'PPfail');
CALL sp_ModifyTableProperty('PP', 'Table_Primary_Key', 'IDX_RC', 'APPEND_FAIL', 'PPfail');
CALL sp_ModifyTableProperty('PP', 'Table_Default_Index', 'IDX_RC', 'APPEND_FAIL', 'PPfail');
CALL sp_ModifyTableProperty('PP', 'Table_Permission_Level', '2', 'APPEND_FAIL', 'PPfail');
CALL sp_ModifyTableProperty('PP', 'Table_Memo_Block_Size', '8', 'APPEND_FAIL', 'PPfail');
CALL sp_ModifyTableProperty('PP', 'Triggers_Disabled', 'False', 'APPEND_FAIL', 'PPfail');

CALL sp_ModifyFieldProperty('PP', 'RC1', 'Comment', 'Prva cast rodneho cisla', 'APPEND_FAIL', 'PPfail');
CALL sp_ModifyFieldProperty('PP', 'IdAdresa', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'PPfail');
CALL sp_ModifyFieldProperty('PP', 'DatPrihl', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'PPfail');
CALL sp_ModifyFieldProperty('PP', 'PP_Do', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'PPfail');
CALL sp_ModifyFieldProperty('PP', 'TP_Zahr', 'Comment', 'adresa trvalého pobytu v zahraničí - A/N', 'APPEND_FAIL', 'PPfail');
CALL sp_ModifyFieldProperty('PP', 'TP_PSC', 'Comment', 'Postove smerovacie cislo', 'APPEND_FAIL', 'PPfail');
CALL sp_ModifyFieldProperty('PP', 'Pozn', 'Comment', 'Poznamka ku karte...', 'APPEND_FAIL', 'PPfail');

-- Triggers. A temporary residence is never at the address and flat of the person's permanent
-- residence (unless that one is without address); every change refreshes the person's flags.
-- An insert refreshes the flags of the statement's persons in one statement trigger, over the rows it
-- wrote (the transition table inserted): one UPDATE of those persons that works the flags out as
-- sp_RA_Pobyty does, instead of a call of it, and an UPDATE, per row. The person triggers check and
-- date each of these updates like those of sp_RA_Pobyty. Each person has a row of PP now (the key
-- allows one per person), so none is left without a residence and none is deleted. The rows' own
-- trigger tr_RA_PP_AfterInsert stays the table's after-insert row trigger, with nothing left for it
-- to do for a row: its condition lets none through.
--
-- The UPDATE must find each person by the key's index: the planner may take a register that has
-- just been filled for an empty one (no statistics yet) and read all of Osoby, so seq scans are off
-- for it; and so is jit, as in the person triggers' after-parts. Each flag is a probe of its table's
-- key for the person (OFFSET 0): for a statement of many rows the planner would otherwise read the
-- whole key of TP and of PP into a hash table, three times the cost of the probes here, and keep
-- that plan for the single-row inserts that follow.
CREATE FUNCTION tr_RA_PP_AfterInsert() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    RETURN NULL;
END
$$;
CREATE TRIGGER tr_RA_PP_AfterInsert AFTER INSERT ON PP
    FOR EACH ROW WHEN (FALSE) EXECUTE FUNCTION tr_RA_PP_AfterInsert();

CREATE FUNCTION tr_RA_PP_AfterInsert_After() RETURNS trigger LANGUAGE plpgsql
    SET enable_seqscan = off SET jit = off AS $$
BEGIN
    UPDATE Osoby o
       SET TP = EXISTS (SELECT FROM TP t WHERE t.RC1 = o.RC1 AND t.RC2 = o.RC2 OFFSET 0),
           PP = EXISTS (SELECT FROM PP p WHERE p.RC1 = o.RC1 AND p.RC2 = o.RC2 OFFSET 0),
           ZP = EXISTS (SELECT FROM ZP z WHERE z.RC1 = o.RC1 AND z.RC2 = o.RC2 OFFSET 0),
           cTP = EXISTS (SELECT FROM cTP c WHERE c.RC1 = o.RC1 AND c.RC2 = o.RC2 OFFSET 0)
      FROM inserted n
     WHERE o.RC1 = n.RC1 AND o.RC2 = n.RC2;
    RETURN NULL;
END
$$;
CREATE TRIGGER tr_RA_PP_AfterInsert_After AFTER INSERT ON PP REFERENCING NEW TABLE AS inserted
    FOR EACH STATEMENT EXECUTE FUNCTION tr_RA_PP_AfterInsert_After();

CREATE FUNCTION tr_RA_PP_AfterUpdate() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    CALL sp_RA_Pobyty(NEW.RC1::bpchar, NEW.RC2::bpchar);
    RETURN NULL;
END
$$;
CREATE TRIGGER tr_RA_PP_AfterUpdate AFTER UPDATE ON PP
    FOR EACH ROW EXECUTE FUNCTION tr_RA_PP_AfterUpdate();

CREATE FUNCTION tr_RA_PP_AfterDelete() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    CALL sp_RA_Pobyty(OLD.RC1::bpchar, OLD.RC2::bpchar);
    RETURN NULL;
END
$$;
CREATE TRIGGER tr_RA_PP_AfterDelete AFTER DELETE ON PP
    FOR EACH ROW EXECUTE FUNCTION tr_RA_PP_AfterDelete();

-- Serves both tr_RA_PP_BeforeInsert and tr_RA_PP_BeforeUpdate.
CREATE FUNCTION tr_RA_PP_Before() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF udf_IdAdresaPP_TP(NEW.RC1::bpchar, NEW.RC2::bpchar, NEW.IdAdresa::integer, NEW.CisByt::bpchar) THEN
        RAISE EXCEPTION USING ERRCODE = 'R2513',
            MESSAGE = 'Občan na aktuálnej adrese je prihlásený na trvalý pobyt';
    END IF;
    RETURN NEW;
END
$$;
CREATE TRIGGER tr_RA_PP_BeforeInsert BEFORE INSERT ON PP
    FOR EACH ROW EXECUTE FUNCTION tr_RA_PP_Before();
CREATE TRIGGER tr_RA_PP_BeforeUpdate BEFORE UPDATE ON PP
    FOR EACH ROW EXECUTE FUNCTION tr_RA_PP_Before();
