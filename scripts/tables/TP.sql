-- Permanent residence of citizens.

-- Defaults, NULL rules, ranges and keys are field and table properties below, not column clauses.
CREATE TABLE TP (
    RC1           char(6),
    RC2           char(4),
    IdAdresa      smallint,
    CisByt        char(3),
    TP_Bez        boolean,
    DatPrihl      date,
    DatSkonc      date,
    PrveTP        boolean,
    PrveTPIdx     smallint,
    PrTP_Obec     char(50),
    PrTP_Cast     char(40),
    PrTP_Ulica    char(30),
    PrTP_CisDomu  char(5),
    PrTP_CisOrien char(5),
    PrTP_CisByt   char(3),
    PrTP_Okres    char(30),
    PrTP_Stat     char(70),
    PrTP_PSC      char(6),
    PrTP_Zahr     boolean,
    Pozn          char(100),
    DatZmeny      date,
    Vzdel         smallint,
    Dovod         smallint,
    PorCis        integer,
    Suhlas        text,
    ZaznamO       text,
    PoznI         text,
    NevoliEP      boolean
);

CALL sp_CreateIndex90('TP', 'TP.adi', 'IDX_RC', 'RC1;RC2', '', 2051, 512, '');
CALL sp_CreateIndex90('TP', 'TP.adi', 'IDADRESA', 'IdAdresa', '', 2, 512, '');

-- The key's fields are NOT NULL before the key is declared: its index then becomes the primary key
-- as it stands (declared the other way round, the index is built twice more).
CALL sp_ModifyFieldProperty('TP', 'RC1', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'RC2', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'TPfail');

CALL sp_ModifyTableProperty('TP', 'Table_Auto_Create', 'True', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyTableProperty('TP', 'Table_Primary_Key', 'IDX_RC', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyTableProperty('TP', 'Table_Default_Index', 'IDX_RC', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyTableProperty('TP', 'Table_Permission_Level', '2', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyTableProperty('TP', 'Table_Memo_Block_Size', '8', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyTableProperty('TP', 'Triggers_Disabled', 'False', 'APPEND_FAIL', 'TPfail');

CALL sp_ModifyFieldProperty('TP', 'RC1', 'Comment', 'Prvá časť rodného čísla', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'RC2', 'Comment', 'Druhá časť rodného čísla', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'IdAdresa', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'IdAdresa', 'Comment', 'Identifikacne cislo adresy', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'CisByt', 'Comment', 'Číslo bytu', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'TP_Bez', 'Comment', 'Trvalý pobyt bez adresy', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'DatPrihl', 'Comment', 'Dátum prihlásenia na TP', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'DatSkonc', 'Comment', 'Dátum skončenia trvalého pobytu', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'PrveTP', 'Comment', 'Prve bydlisko TP (pri narodeni)', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'PrveTPIdx', 'Field_Min_Value', '0', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'PrveTPIdx', 'Field_Max_Value', '1', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'PrveTPIdx', 'Comment', 'Prvé prihlasenie na TP :  0-Narodenie, 1-štátne občianstvo ', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'PrTP_Obec', 'Comment', 'Adresa predchádzajúceho trvalého pobytu - obec', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'PrTP_Cast', 'Comment', 'Adresa predchádzajúceho trvalého pobytu - časť obce', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'PrTP_Ulica', 'Comment', 'Adresa predchádzajúceho trvalého pobytu - názov ulice', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'PrTP_CisDomu', 'Comment', 'Adresa predchádzajúceho trvalého pobytu - súpisné číslo', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'PrTP_CisOrien', 'Comment', 'Adresa predchádzajúceho trvalého pobytu - orientačné číslo', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'PrTP_CisByt', 'Comment', 'Adresa predchádzajúceho trvalého pobytu - číslo bytu', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'PrTP_Okres', 'Comment', 'Adresa predchádzajúceho trvalého pobytu - okres', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'PrTP_Stat', 'Comment', 'Adresa predchádzajúceho trvalého pobytu - štát', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'PrTP_PSC', 'Comment', 'Poštové smerovcie číslo predchádzajúceho pobytu', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'PrTP_Zahr', 'Comment', 'Predchádzajúci trvalý pobyt v zahraničí A/N...', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'Pozn', 'Comment', 'Poznamka ku karte...', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'Vzdel', 'Field_Min_Value', '0', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'Vzdel', 'Field_Max_Value', '4', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'Vzdel', 'Field_Validation_Msg', 'Neplatný kód vzdelania', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'Vzdel', 'Comment', 'Kód vzdelania', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'Dovod', 'Field_Min_Value', '0', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'Dovod', 'Field_Max_Value', '9', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'Dovod', 'Field_Validation_Msg', 'Neplatný kód dôvodu sťahovania', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'Dovod', 'Comment', 'Dôvod sťahovania v hlásení o sťahovaní Obyv 5-12', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'PorCis', 'Field_Min_Value', '0', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'PorCis', 'Field_Validation_Msg', 'Neplatné poradové číslo hlásenia o sťahovaní', 'APPEND_FAIL', 'TPfail');
CALL sp_ModifyFieldProperty('TP', 'PorCis', 'Comment', 'Poradové číslo hlásenia o sťahovaní', 'APPEND_FAIL', 'TPfail');

-- Triggers. A foreigner has no permanent residence of a citizen, and a permanent residence with an
-- address of its own is never at the address and flat of the person's temporary residence. Whoever
-- writes a TP row refreshes the person's residence flags itself; a delete refreshes them here.

-- Serves both tr_RA_TP_InsteadOfInsert and tr_RA_TP_InsteadOfUpdate: NULL flags become FALSE, the
-- first-registration index follows PrveTP, and the row is refused for a foreigner (R2543) or at the
-- address and flat of the person's temporary residence (R2513). An insert keeps the given DatZmeny,
-- an update dates the row. The triggers run for every row of a bulk write, so the checks are one
-- function and one query per row: udf_IdAdresaTP_PP answers TRUE only from the person's PP row, so it
-- is called only when there is one (a new permanent residence rarely has one); the row's values fit
-- its declared widths, so no refusal of an over-long value is skipped.
--
-- The foreigners' view v_cTP has a row exactly when cTP has one; the check reads cTP itself, so a
-- write here never depends on the code-list dictionary being reachable.
CREATE FUNCTION tr_RA_TP_Before() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    foreigner boolean;
    has_pp boolean;
BEGIN
    NEW.TP_Bez := coalesce(NEW.TP_Bez, FALSE);
    NEW.PrveTP := coalesce(NEW.PrveTP, FALSE);
    NEW.PrveTPIdx := CASE WHEN NOT NEW.PrveTP THEN NULL WHEN NEW.PrveTPIdx = 1 THEN 1 ELSE 0 END;
    SELECT EXISTS (SELECT FROM cTP c WHERE c.RC1 = NEW.RC1 AND c.RC2 = NEW.RC2),
           EXISTS (SELECT FROM PP p WHERE p.RC1 = NEW.RC1 AND p.RC2 = NEW.RC2)
      INTO foreigner, has_pp;
    IF foreigner THEN
        RAISE EXCEPTION USING ERRCODE = 'R2543', MESSAGE = 'Osoba je evidovaná ako cudzinec';
    END IF;
    IF NOT NEW.TP_Bez AND has_pp
       AND udf_IdAdresaTP_PP(NEW.RC1::bpchar, NEW.RC2::bpchar, NEW.IdAdresa::integer, NEW.CisByt::bpchar) THEN
        RAISE EXCEPTION USING ERRCODE = 'R2513',
            MESSAGE = 'Občan na aktuálnej adrese je prihlásený na prechodný pobyt';
    END IF;
    IF TG_OP = 'UPDATE' THEN
        NEW.DatZmeny := current_date;
    END IF;
    RETURN NEW;
END
$$;

CREATE FUNCTION tr_RA_TP_AfterDelete() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    CALL sp_RA_Pobyty(OLD.RC1::bpchar, OLD.RC2::bpchar);
    RETURN NULL;
END
$$;
CREATE TRIGGER tr_RA_TP_AfterDelete AFTER DELETE ON TP
    FOR EACH ROW EXECUTE FUNCTION tr_RA_TP_AfterDelete();

CREATE TRIGGER tr_RA_TP_InsteadOfInsert BEFORE INSERT ON TP
    FOR EACH ROW EXECUTE FUNCTION tr_RA_TP_Before();
CREATE TRIGGER tr_RA_TP_InsteadOfUpdate BEFORE UPDATE ON TP
    FOR EACH ROW EXECUTE FUNCTION tr_RA_TP_Before();
