-- Records a person's death. The date and place of death are stored in Osoby first, so that every
-- archive row written afterwards carries them; a spouse registered as married to the deceased
-- (RodStav "2", ManzRC1/ManzRC2 the deceased's birth number) becomes widowed (RodStav "4", from
-- DatUmr), a spouse of another status is left alone. Then each residence is archived and deleted,
-- abroad first (ZP depends on TP), then temporary (ending on DatUmr even when its period had run out),
-- then permanent, which becomes the death record in VyradUM; from then on the birth number cannot be
-- given to a person again. With the last residence the person row goes (sp_RA_Pobyty, from the delete
-- triggers); a foreigner's residence (cTP) is not ended, so such a person keeps the row.
-- An empty DatUmr changes nothing.
--
-- Transactional frame: a failure anywhere leaves nothing of the call and goes on to the caller
-- unchanged. The procedure never commits itself.
CREATE PROCEDURE sp_RA_Umrtie(RC1 bpchar, RC2 bpchar, DatUmr date, MiestoUmr bpchar) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    person_rc1 char(6) := RC1;
    person_rc2 char(4) := RC2;
    place char(50) := MiestoUmr;
BEGIN
    IF DatUmr IS NULL THEN
        RETURN;
    END IF;
    BEGIN
        UPDATE Osoby o SET DatUmr = DatUmr, MiestoUmr = place
         WHERE o.RC1 = person_rc1 AND o.RC2 = person_rc2;
        UPDATE Osoby o SET RodStav = '4', DatZmRodStav = DatUmr
         WHERE o.ManzRC1 = person_rc1 AND o.ManzRC2 = person_rc2 AND o.RodStav = '2';
        IF EXISTS (SELECT FROM ZP z WHERE z.RC1 = person_rc1 AND z.RC2 = person_rc2) THEN
            CALL sp_ZP_VyradZP(RC1::bpchar, RC2::bpchar, DatUmr::date, FALSE::boolean, FALSE::boolean);
            DELETE FROM ZP z WHERE z.RC1 = person_rc1 AND z.RC2 = person_rc2;
        END IF;
        IF EXISTS (SELECT FROM PP p WHERE p.RC1 = person_rc1 AND p.RC2 = person_rc2) THEN
            CALL sp_PP_VyradPP(RC1::bpchar, RC2::bpchar, DatUmr::date, TRUE::boolean, FALSE::boolean, FALSE::boolean);
            DELETE FROM PP p WHERE p.RC1 = person_rc1 AND p.RC2 = person_rc2;
        END IF;
        IF EXISTS (SELECT FROM TP t WHERE t.RC1 = person_rc1 AND t.RC2 = person_rc2) THEN
            CALL sp_TP_VyradUM(RC1::bpchar, RC2::bpchar);
            DELETE FROM TP t WHERE t.RC1 = person_rc1 AND t.RC2 = person_rc2;
        END IF;
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;
