-- A move to another address within the municipality: archives the person's permanent residence (the
-- one stored now under RC1/RC2) into VyradTP with the new address as its successor and NvTP_DatPrihl,
-- the new registration date, as its end. The TP row itself stays for the caller to overwrite.
-- The successor is written out as text: for a residence without address (TP_Bez) the office's
-- municipality and district; otherwise the address IdAdresa as GetAdresa gives it (house number as
-- text, orientation number with its sign, the given flat), all empty but the flat when no address has
-- that identifier. Both read the code lists through the link: when the code-list dictionary cannot be
-- reached the call fails with the link's error and archives nothing.
--
-- IdAdresa is an Integer here but becomes TP.IdAdresa, a Short: a value beyond a Short is refused by
-- name (SQLSTATE 22003) before anything is read or written. Re-raising frame: no transaction of its own
-- (the caller's applies); a failure goes on to the caller unchanged.
CREATE PROCEDURE sp_RA_TP_StahVObci(
    RC1 bpchar, RC2 bpchar, TP_Bez boolean, IdAdresa integer, CisByt bpchar, NvTP_DatPrihl date
) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    a record; -- the new address, as GetAdresa gives it
    new_obec text;
    new_cast text;
    new_ulica text;
    new_cisdomu text;
    new_cisorien text;
    new_cisbyt text;
    new_okres text;
    new_stat text;
    new_psc text;
BEGIN
    IF IdAdresa NOT BETWEEN -32768 AND 32767 THEN
        RAISE EXCEPTION USING ERRCODE = '22003',
            MESSAGE = format('sp_RA_TP_StahVObci: the address identifier %s does not fit TP.IdAdresa (at most 32767)',
                             IdAdresa);
    END IF;
    BEGIN
        IF TP_Bez THEN
            new_obec := OcU_Obec();
            new_okres := OcU_Okres();
            new_stat := 'Slovenská republika';
        ELSE
            SELECT * INTO a FROM GetAdresa(IdAdresa::integer);
            IF FOUND THEN
                new_obec := a.Obec;
                new_cast := a.Cast;
                new_ulica := a.Ulica;
                new_cisdomu := a.CisDomu::text;
                new_cisorien := a.CisOrien::text || coalesce(trim(a.CisOrienZn), '');
                new_okres := a.Okres;
                new_stat := a.Stat;
                new_psc := a.PSC;
            END IF;
            new_cisbyt := CisByt;
        END IF;
        -- The archive's text fields are as wide as the table's: an orientation number of five digits
        -- keeps its digits and loses the sign.
        CALL sp_TP_VyradTP(
            RC1::bpchar, RC2::bpchar, left(new_obec, 50)::bpchar, left(new_cast, 40)::bpchar,
            left(new_ulica, 30)::bpchar, left(new_cisdomu, 5)::bpchar, left(new_cisorien, 5)::bpchar,
            left(new_cisbyt, 3)::bpchar, left(new_okres, 30)::bpchar, left(new_stat, 70)::bpchar,
            left(new_psc, 6)::bpchar, FALSE::boolean, NULL::integer, NULL::integer, FALSE::boolean, NULL::integer,
            NvTP_DatPrihl::date, FALSE::boolean, FALSE::boolean);
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;
