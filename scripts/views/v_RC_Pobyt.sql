-- Birth numbers with their kind of residence; a person with both residences has two rows.
CREATE VIEW v_RC_Pobyt AS
SELECT t.RC1, t.RC2, 'TP' AS Pobyt FROM TP t
UNION ALL
SELECT p.RC1, p.RC2, 'PP' FROM PP p;
