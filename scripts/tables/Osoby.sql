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

-- The key's fields are NOT NULL before the key is declared: its index then becomes the primary key
-- as it stands (declared the other way round, the index is built twice more).
CALL sp_ModifyFieldProperty('Osoby', 'RC1', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'RC2', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'Osobyfail');

CALL sp_ModifyTableProperty('Osoby', 'Table_Auto_Create', 'True', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyTableProperty('Osoby', 'Table_Primary_Key', 'OSOBY_RC', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyTableProperty('Osoby', 'Table_Default_Index', 'OSOBY_MENO', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyTableProperty('Osoby', 'Table_Permission_Level', '2', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyTableProperty('Osoby', 'Triggers_Disabled', 'False', 'APPEND_FAIL', 'Osobyfail');

CALL sp_ModifyFieldProperty('Osoby', 'RC1', 'Comment', 'Prvá časť rodného čísla', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'RC2', 'Comment', 'Druhá časť rodného čísla', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'TitulPred', 'Comment', 'Titul pred menom', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'TitulZa', 'Comment', 'Titul za menom', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Priezv', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Priezv', 'Comment', 'Priezvisko osoby', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Meno', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Meno', 'Comment', 'Meno osoby', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Rodeny', 'Comment', 'Rodné priezvisko osoby', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'DatNar', 'Comment', 'Dátum narodenia', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ZahrNar', 'Comment', 'Narodený(-á)  v zahraničí A/N', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'StatNar', 'Comment', 'Štát narodenia', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'OkresNar', 'Comment', 'Okres narodenia', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'MiestoNar', 'Comment', 'Miesto narodenia', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Narodnost', 'Comment', 'Národnosť', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Pohlavie', 'Comment', 'Pohlavie', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'RodStav', 'Comment', 'Rodinný stav', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Trest', 'Field_Min_Value', '0', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Trest', 'Field_Max_Value', '2', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Trest', 'Field_Default_Value', '0', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Trest', 'Field_Validation_Msg', 'Neplatný kód pre výkon trestu', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Trest', 'Comment', 'Vo výkone trestu...0-bez trestu, 1-trest, 2-obzvlášť závažný zločin', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'Svojpravny', 'Comment', 'Svojprávny', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ObcanSR', 'Comment', 'Občan SR : (Ano/Nie)', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ObcanEU', 'Comment', 'Občan iného členského štátu EÚ', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'StatObc', 'Comment', 'Štátne občianstvo', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'COP', 'Comment', 'Číslo občianskeho preukazu', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'VydalOP', 'Comment', 'Vydal OP', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ManzRC1', 'Comment', 'Manžel(ka) - prvá časť rodného čísla', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ManzRC2', 'Comment', 'Manžel(ka) - druhá časť rodného čísla', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ManzPriezv', 'Comment', 'Manžel(ka) - priezvisko', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ManzMeno', 'Comment', 'Manžel(ka) - meno', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ManzRodeny', 'Comment', 'Manžel(ka) - rodné priezvisko', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ManzTitulPred', 'Comment', 'Manžel(ka) - titul pred menom', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ManzTitulZa', 'Comment', 'Manžel(ka) - titul za menom', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'DatZmRodStav', 'Comment', 'Dátum poslednej zmeny rodinného stavu...', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'OtecRC1', 'Comment', 'Otec - prvá časť rodného čísla', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'OtecRC2', 'Comment', 'Otec - druhá časť rodného čísla', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'OtecPriezv', 'Comment', 'Otec - priezvisko', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'OtecMeno', 'Comment', 'Otec - meno', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'OtecRodeny', 'Comment', 'Otec - rodné priezvisko', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'OtecTitulPred', 'Comment', 'Otec - titul pred menom', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'OtecTitulZa', 'Comment', 'Otec - titul za menom', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'MatkaRC1', 'Comment', 'Matka - prvá časť rodného čísla', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'MatkaRC2', 'Comment', 'Matka - druhá časť rodného čísla', 'APPEND_FAIL', 'Osobyfail');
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
CALL sp_ModifyFieldProperty('Osoby', 'TP', 'Comment', 'Občan SR - Je prihlásený na trvalý pobyt v obci', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'PP', 'Comment', 'Občan SR - Je prihlásený na prechodný pobyt v obci', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'ZP', 'Comment', 'Občan SR - Je prihlásený na prechodný pobyt v zahraničí', 'APPEND_FAIL', 'Osobyfail');
CALL sp_ModifyFieldProperty('Osoby', 'cTP', 'Comment', 'Cudzinec - či je prihlásený na trvlaý popbyt', 'APPEND_FAIL', 'Osobyfail');

-- Triggers. A birth number may not belong to a deceased person, and a person is either a citizen
-- (rows in TP, PP, ZP) or a foreigner (a row in cTP), never both. The names of a person are copied
-- into the father's, mother's and spouse's fields of every person who names them.
--
-- A trigger's own writes to other persons do not run that trigger again: its after-part, which makes
-- them, marks them (system.begin_own_write, see the server layer), so two spouses who name each other
-- cannot loop. Only the register's own code can set that mark: the after-parts run with the owner's
-- rights. Every other write passes through: the names the insert trigger copies are updates that the
-- update trigger checks and dates (DatZmeny) like any other, and so are a user's, a cascade's and a
-- procedure's writes.

-- Refuses the citizen/foreigner mix for the birth number p_rc1/p_rc2 of a person whose ObcanSR is given:
-- a person who is not a citizen may have no TP, PP or ZP row, a citizen no cTP row.
CREATE FUNCTION Osoby_CheckResidences(p_rc1 bpchar, p_rc2 bpchar, citizen boolean) RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    rc text := 'Rodné číslo ' || trim(p_rc1) || '/' || trim(p_rc2);
BEGIN
    IF citizen IS NOT TRUE THEN
        IF EXISTS (SELECT FROM TP t WHERE t.RC1 = p_rc1 AND t.RC2 = p_rc2) THEN
            RAISE EXCEPTION USING ERRCODE = 'R2522', MESSAGE = rc || ' už existuje v tabuľke TP';
        ELSIF EXISTS (SELECT FROM PP p WHERE p.RC1 = p_rc1 AND p.RC2 = p_rc2) THEN
            RAISE EXCEPTION USING ERRCODE = 'R2523', MESSAGE = rc || ' už existuje v tabuľke PP';
        ELSIF EXISTS (SELECT FROM ZP z WHERE z.RC1 = p_rc1 AND z.RC2 = p_rc2) THEN
            RAISE EXCEPTION USING ERRCODE = 'R2524', MESSAGE = rc || ' už existuje v tabuľke ZP';
        END IF;
    ELSIF EXISTS (SELECT FROM cTP c WHERE c.RC1 = p_rc1 AND c.RC2 = p_rc2) THEN
        RAISE EXCEPTION USING ERRCODE = 'R2531', MESSAGE = rc || ' už existuje v tabuľke cTP';
    END IF;
END
$$;
GRANT EXECUTE ON FUNCTION Osoby_CheckResidences(bpchar, bpchar, boolean) TO PUBLIC;

CREATE FUNCTION Osoby_RefuseDeceased(p_rc1 bpchar, p_rc2 bpchar) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT FROM VyradUM v WHERE v.RC1 = p_rc1 AND v.RC2 = p_rc2) THEN
        RAISE EXCEPTION USING ERRCODE = 'R2531',
            MESSAGE = 'Rodné číslo ' || trim(p_rc1) || '/' || trim(p_rc2) || ' už existuje v evidencii zomrelých';
    END IF;
END
$$;
GRANT EXECUTE ON FUNCTION Osoby_RefuseDeceased(bpchar, bpchar) TO PUBLIC;

-- Writes the person's birth number and names into the father's, mother's and spouse's fields of every
-- person who names the birth number old_rc1/old_rc2 there, in this order.
CREATE FUNCTION Osoby_CopyNames(old_rc1 bpchar, old_rc2 bpchar, p Osoby) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    UPDATE Osoby o
       SET OtecRC1 = p.RC1, OtecRC2 = p.RC2, OtecPriezv = p.Priezv, OtecMeno = p.Meno,
           OtecRodeny = p.Rodeny, OtecTitulPred = p.TitulPred, OtecTitulZa = p.TitulZa
     WHERE o.OtecRC1 = old_rc1 AND o.OtecRC2 = old_rc2;
    UPDATE Osoby o
       SET MatkaRC1 = p.RC1, MatkaRC2 = p.RC2, MatkaPriezv = p.Priezv, MatkaMeno = p.Meno,
           MatkaRodena = p.Rodeny, MatkaTitulPred = p.TitulPred, MatkaTitulZa = p.TitulZa
     WHERE o.MatkaRC1 = old_rc1 AND o.MatkaRC2 = old_rc2;
    UPDATE Osoby o
       SET ManzRC1 = p.RC1, ManzRC2 = p.RC2, ManzPriezv = p.Priezv, ManzMeno = p.Meno,
           ManzRodeny = p.Rodeny, ManzTitulPred = p.TitulPred, ManzTitulZa = p.TitulZa
     WHERE o.ManzRC1 = old_rc1 AND o.ManzRC2 = old_rc2;
END
$$;
GRANT EXECUTE ON FUNCTION Osoby_CopyNames(bpchar, bpchar, Osoby) TO PUBLIC;

-- The after-parts copy names, and mark writes, only when some person names the written one as father,
-- mother or spouse (three index probes, written into their queries): the marks are rows, so a long
-- transaction of persons nobody names leaves none behind to be read past.

-- Whether a new person of birth number p_rc1/p_rc2 could be refused by Osoby_RefuseDeceased or
-- Osoby_CheckResidences: a row of the birth number in VyradUM, or in cTP for a citizen, or in TP, PP
-- or ZP for anybody else. The insert trigger asks this first (a new person has no such row) and calls
-- the helpers, which tell the refusal, only when it is TRUE: a call of each helper per row, each
-- setting the pinned search path, or a query of the trigger's own per row, would cost more than this
-- function. SQL, so that no search path is set for it: it is the insert trigger's WHEN condition and
-- runs with the writer's search path, so it names the tables with their schema (a temporary table of
-- the same name must not answer for the register's own). Its body names cTP and ZP, which are
-- created after this file, so it is not checked now but when it first runs.
SET LOCAL check_function_bodies = off;
CREATE FUNCTION Osoby_MayBeRefused(p_rc1 bpchar, p_rc2 bpchar, citizen boolean) RETURNS boolean
    LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT FROM public.VyradUM v WHERE v.RC1 = p_rc1 AND v.RC2 = p_rc2)
        OR CASE WHEN citizen IS TRUE
                THEN EXISTS (SELECT FROM public.cTP c WHERE c.RC1 = p_rc1 AND c.RC2 = p_rc2)
                ELSE EXISTS (SELECT FROM public.TP t WHERE t.RC1 = p_rc1 AND t.RC2 = p_rc2)
                     OR EXISTS (SELECT FROM public.PP p WHERE p.RC1 = p_rc1 AND p.RC2 = p_rc2)
                     OR EXISTS (SELECT FROM public.ZP z WHERE z.RC1 = p_rc1 AND z.RC2 = p_rc2) END
$$;
-- The same for a citizen, whose row only VyradUM and cTP can refuse: each call starts the executor for
-- every probe its query holds, used or not, so the citizens (nearly every new person) have a query
-- of the two probes that concern them, chosen in the trigger's condition.
CREATE FUNCTION Osoby_CitizenMayBeRefused(p_rc1 bpchar, p_rc2 bpchar) RETURNS boolean
    LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT FROM public.VyradUM v WHERE v.RC1 = p_rc1 AND v.RC2 = p_rc2)
        OR EXISTS (SELECT FROM public.cTP c WHERE c.RC1 = p_rc1 AND c.RC2 = p_rc2)
$$;
SET LOCAL check_function_bodies = on;
GRANT EXECUTE ON FUNCTION Osoby_MayBeRefused(bpchar, bpchar, boolean) TO PUBLIC;
GRANT EXECUTE ON FUNCTION Osoby_CitizenMayBeRefused(bpchar, bpchar) TO PUBLIC;

-- A mark is set by a trigger (depth 1 or deeper) for the rows it writes itself, which fire triggers one
-- level deeper still: a trigger at depth 1, fired by a statement of a user, a procedure or a
-- function, can meet no mark, so it does not look for one (pg_trigger_depth() > 1 comes first).
-- The trigger fires only for a row that Osoby_CitizenMayBeRefused (a citizen) or Osoby_MayBeRefused
-- (anybody else) says could be refused (its WHEN condition): for any other row its body would do
-- nothing, and a new person is written without a call of it.
CREATE FUNCTION tr_Osoby_InsteadOfInsert() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF pg_trigger_depth() > 1 AND system.own_write('tr_osoby_insteadofinsert'::text) THEN
        RETURN NEW;
    END IF;
    PERFORM Osoby_RefuseDeceased(NEW.RC1::bpchar, NEW.RC2::bpchar);
    PERFORM Osoby_CheckResidences(NEW.RC1::bpchar, NEW.RC2::bpchar, NEW.ObcanSR::boolean);
    RETURN NEW;
END
$$;
CREATE TRIGGER tr_Osoby_InsteadOfInsert BEFORE INSERT ON Osoby
    FOR EACH ROW WHEN (CASE WHEN NEW.ObcanSR THEN Osoby_CitizenMayBeRefused(NEW.RC1::bpchar, NEW.RC2::bpchar)
                            ELSE Osoby_MayBeRefused(NEW.RC1::bpchar, NEW.RC2::bpchar, NEW.ObcanSR::boolean) END)
    EXECUTE FUNCTION tr_Osoby_InsteadOfInsert();

-- The after-part of an insert runs once per statement, over the rows it wrote (the transition table
-- inserted): one query picks the new persons whom somebody names (three index probes per row, so that
-- the cost follows the statement's rows and not the register's: OFFSET 0 keeps each EXISTS a probe
-- of its index for the row, which the planner would otherwise turn into a hashed subplan that reads
-- the whole index, or join the three as a semi-join with a bitmap of the three indexes per row, at
-- about three times the cost of the probes), and
-- only for those are the names copied, as the row trigger did it for each. A statement of many persons
-- costs one query instead of a trigger call per row. The copies never change a birth number that a
-- person names, nor does one new person's copy write a field that another's writes, so the persons
-- picked at the start are those a row trigger would have found, and the order makes no difference.
--
-- The query must probe the indexes: the planner may take a register that has just been filled for an
-- empty one (no statistics yet) and read all of Osoby for every new person, so seq scans are off for
-- it; and so is jit, since compiling a query of a few index probes per row would cost more than it
-- saves.
CREATE FUNCTION tr_Osoby_InsteadOfInsert_After() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
    SET enable_seqscan = off SET jit = off AS $$
DECLARE
    person Osoby;
BEGIN
    IF pg_trigger_depth() > 1 AND system.own_write('tr_osoby_insteadofinsert'::text) THEN
        RETURN NULL;
    END IF;
    FOR person IN
        SELECT n.* FROM inserted n
         WHERE EXISTS (SELECT FROM Osoby o WHERE o.OtecRC1 = n.RC1 AND o.OtecRC2 = n.RC2 OFFSET 0)
            OR EXISTS (SELECT FROM Osoby o WHERE o.MatkaRC1 = n.RC1 AND o.MatkaRC2 = n.RC2 OFFSET 0)
            OR EXISTS (SELECT FROM Osoby o WHERE o.ManzRC1 = n.RC1 AND o.ManzRC2 = n.RC2 OFFSET 0)
    LOOP
        PERFORM system.begin_own_write('tr_osoby_insteadofinsert'::text);
        PERFORM Osoby_CopyNames(person.RC1::bpchar, person.RC2::bpchar, person::Osoby);
        PERFORM system.end_own_write('tr_osoby_insteadofinsert'::text);
    END LOOP;
    RETURN NULL;
END
$$;
CREATE TRIGGER tr_Osoby_InsteadOfInsert_After AFTER INSERT ON Osoby REFERENCING NEW TABLE AS inserted
    FOR EACH STATEMENT EXECUTE FUNCTION tr_Osoby_InsteadOfInsert_After();

CREATE FUNCTION tr_Osoby_InsteadOfUpdate() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    rc_changes boolean := OLD.RC1 IS DISTINCT FROM NEW.RC1 OR OLD.RC2 IS DISTINCT FROM NEW.RC2;
BEGIN
    IF pg_trigger_depth() > 1 AND system.own_write('tr_osoby_insteadofupdate'::text) THEN
        RETURN NEW;
    END IF;
    IF rc_changes THEN
        PERFORM Osoby_RefuseDeceased(NEW.RC1::bpchar, NEW.RC2::bpchar);
        IF EXISTS (SELECT FROM Osoby o WHERE o.RC1 = NEW.RC1 AND o.RC2 = NEW.RC2) THEN
            RAISE EXCEPTION USING ERRCODE = 'R2521',
                MESSAGE = 'Rodné číslo ' || trim(NEW.RC1) || '/' || trim(NEW.RC2) || ' už existuje v tabuľke Osoby';
        END IF;
    END IF;
    -- A changed birth number is checked against the citizens' tables whatever ObcanSR says. The check
    -- is called only when it would refuse (the same probes; most updates, the residence triggers'
    -- refresh of the flags among them, touch a person whom it lets pass). Each branch is a query of
    -- its own: one query holding both (a CASE over them) is costed with all four probes when planned
    -- for any row, so the server planned it anew for every row rather than keep that plan.
    IF (NEW.ObcanSR AND NOT rc_changes) IS TRUE THEN
        IF EXISTS (SELECT FROM cTP c WHERE c.RC1 = NEW.RC1 AND c.RC2 = NEW.RC2) THEN
            PERFORM Osoby_CheckResidences(NEW.RC1::bpchar, NEW.RC2::bpchar, TRUE::boolean);
        END IF;
    ELSIF EXISTS (SELECT FROM TP t WHERE t.RC1 = NEW.RC1 AND t.RC2 = NEW.RC2)
          OR EXISTS (SELECT FROM PP p WHERE p.RC1 = NEW.RC1 AND p.RC2 = NEW.RC2)
          OR EXISTS (SELECT FROM ZP z WHERE z.RC1 = NEW.RC1 AND z.RC2 = NEW.RC2) THEN
        PERFORM Osoby_CheckResidences(NEW.RC1::bpchar, NEW.RC2::bpchar, FALSE::boolean);
    END IF;
    NEW.DatZmeny := current_date;
    RETURN NEW;
END
$$;
CREATE TRIGGER tr_Osoby_InsteadOfUpdate BEFORE UPDATE ON Osoby
    FOR EACH ROW EXECUTE FUNCTION tr_Osoby_InsteadOfUpdate();

-- The after-part of an update carries the person's birth number and names into every person who
-- names it. A person whose birth number the update changes is looked up by the old one, so such a row
-- has a row trigger of its own (its WHEN condition). Every other row is one of the statement's rows
-- that the statement trigger below takes together: one query over the statement's new rows finds
-- those that somebody names (the residence triggers' refresh of the flags updates persons nobody
-- names, one or thousands per statement) instead of a query per row.
CREATE FUNCTION tr_Osoby_InsteadOfUpdate_After() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$
BEGIN
    IF NOT (EXISTS (SELECT FROM Osoby o WHERE o.OtecRC1 = OLD.RC1 AND o.OtecRC2 = OLD.RC2)
            OR EXISTS (SELECT FROM Osoby o WHERE o.MatkaRC1 = OLD.RC1 AND o.MatkaRC2 = OLD.RC2)
            OR EXISTS (SELECT FROM Osoby o WHERE o.ManzRC1 = OLD.RC1 AND o.ManzRC2 = OLD.RC2))
       OR pg_trigger_depth() > 1 AND system.own_write('tr_osoby_insteadofupdate'::text) THEN
        RETURN NULL;
    END IF;
    PERFORM system.begin_own_write('tr_osoby_insteadofupdate'::text);
    PERFORM Osoby_CopyNames(OLD.RC1::bpchar, OLD.RC2::bpchar, NEW);
    PERFORM system.end_own_write('tr_osoby_insteadofupdate'::text);
    RETURN NULL;
END
$$;
CREATE TRIGGER tr_Osoby_InsteadOfUpdate_After AFTER UPDATE ON Osoby
    FOR EACH ROW WHEN (OLD.RC1 IS DISTINCT FROM NEW.RC1 OR OLD.RC2 IS DISTINCT FROM NEW.RC2)
    EXECUTE FUNCTION tr_Osoby_InsteadOfUpdate_After();

-- The statement's rows whose birth number was there before the statement. The birth number is the
-- key and its index checks every row at once, so when the statement changed no birth number, each
-- new row meets its own old row. When it changed some, a new row may take over a number another row
-- left (A to C, then B to A) and meet that row's old version: the copy then writes into those who
-- name the number the names that the row trigger of the changed row has just written there, which
-- changes nothing. A row whose number is new is a changed row, left to the row trigger. The copies of
-- different persons write different persons or different fields, so their order makes no difference;
-- row triggers fire before statement triggers, so the changed rows' copies come first.
--
-- The persons somebody names are found first (index probes per new row, as in the insert's
-- after-part: seq scans and jit off); only when there is one are the old numbers gathered, once,
-- into a jsonb object whose keys are looked up (no join of the two transition tables, whose plan,
-- kept from the first statement, could fit a statement of a few rows and not one of thousands).
CREATE FUNCTION tr_Osoby_InsteadOfUpdate_AfterRows() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
    SET enable_seqscan = off SET jit = off AS $$
DECLARE
    person Osoby;
    old_numbers jsonb;
BEGIN
    FOR person IN
        SELECT n.* FROM updated_new n
         WHERE EXISTS (SELECT FROM Osoby o WHERE o.OtecRC1 = n.RC1 AND o.OtecRC2 = n.RC2 OFFSET 0)
            OR EXISTS (SELECT FROM Osoby o WHERE o.MatkaRC1 = n.RC1 AND o.MatkaRC2 = n.RC2 OFFSET 0)
            OR EXISTS (SELECT FROM Osoby o WHERE o.ManzRC1 = n.RC1 AND o.ManzRC2 = n.RC2 OFFSET 0)
    LOOP
        IF old_numbers IS NULL THEN
            IF pg_trigger_depth() > 1 AND system.own_write('tr_osoby_insteadofupdate'::text) THEN
                RETURN NULL;
            END IF;
            SELECT jsonb_object_agg(o.RC1 || '/' || o.RC2, TRUE) INTO old_numbers FROM updated_old o;
        END IF;
        CONTINUE WHEN NOT old_numbers ? (person.RC1 || '/' || person.RC2);
        PERFORM system.begin_own_write('tr_osoby_insteadofupdate'::text);
        PERFORM Osoby_CopyNames(person.RC1::bpchar, person.RC2::bpchar, person::Osoby);
        PERFORM system.end_own_write('tr_osoby_insteadofupdate'::text);
    END LOOP;
    RETURN NULL;
END
$$;
CREATE TRIGGER tr_Osoby_InsteadOfUpdate_AfterRows AFTER UPDATE ON Osoby
    REFERENCING OLD TABLE AS updated_old NEW TABLE AS updated_new
    FOR EACH STATEMENT EXECUTE FUNCTION tr_Osoby_InsteadOfUpdate_AfterRows();
