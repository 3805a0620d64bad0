-- Indexes the views need beside the table script's index tags.
--
-- Callers find the residents of an address through v_TP, v_TP_PP or the citizens' voter list by
-- IdAdresa, which these views mask for a residence registered without an address of its own. An index
-- on exactly that expression keeps such a lookup an index scan.
CREATE INDEX TP_view_IdAdresa ON TP ((CASE WHEN TP_Bez THEN NULL ELSE IdAdresa END));

-- The building card reads the addresses of one building (part of the municipality and building
-- number) three times per building: Budova_Ulica, Budova_KatUz and Vchody.
CREATE INDEX Adresy_view_budova ON Adresy (IdCObce, CisDomu);
