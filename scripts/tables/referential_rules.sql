-- The fourteen referential-integrity rules, after the last table: each joins a parent's primary key
-- to a child's tag; key changes cascade (1), deletes of referred rows are refused (2), no fail table.
CALL sp_CreateReferentialIntegrity('Adresy_OcU', 'OcU', 'Adresy', 'IDOBCE', 1, 2, NULL, '', '');
CALL sp_CreateReferentialIntegrity('Ulice_CastiObc', 'CastiObc', 'Ulice', 'IDCOBCE', 1, 2, NULL, 'Ulice_CastiObc: Chyba (Primary Key Violation)', 'Ulice_CastiObc: Chyba pri kaskad. aktualizacii');
CALL sp_CreateReferentialIntegrity('Adresy_CastiObc', 'CastiObc', 'Adresy', 'IDCOBCE', 1, 2, NULL, 'Adresy_CastiObc: Chyba (Primary Key Violation)', 'Adresy_CastiObc: Chyba pri kaskad. aktualizacii');
CALL sp_CreateReferentialIntegrity('Adresy_Ulice', 'Ulice', 'Adresy', 'IDULICE', 1, 2, NULL, 'Adresy_Ulice: Chyba (Primary Key Violation)', 'Adresy_Ulice: Chyba pri kaskad. aktualizacii');
CALL sp_CreateReferentialIntegrity('TP_Osoby', 'Osoby', 'TP', 'IDX_RC', 1, 2, NULL, '', 'TP_Osoby: Chyba pri kaskad. aktualizacii');
CALL sp_CreateReferentialIntegrity('PP_Osoby', 'Osoby', 'PP', 'IDX_RC', 1, 2, NULL, 'PP_Osoby: Chyba (Primary Key Violation)', 'PP_Osoby: Chyba pri kaskad. aktualizacii');
-- The messages of this rule begin "TP_ZP:" although the rule is named ZP_TP.
CALL sp_CreateReferentialIntegrity('ZP_TP', 'TP', 'ZP', 'IDX_RC', 1, 2, NULL, 'TP_ZP: Chyba (Primary Key Violation)', 'TP_ZP: Chyba pri kaskad. aktualizacii');
CALL sp_CreateReferentialIntegrity('TP_Adresy', 'Adresy', 'TP', 'IDADRESA', 1, 2, NULL, '', '');
CALL sp_CreateReferentialIntegrity('PP_Adresy', 'Adresy', 'PP', 'IDADRESA', 1, 2, NULL, '', '');
CALL sp_CreateReferentialIntegrity('cTP_Adresy', 'Adresy', 'cTP', 'IDADRESA', 1, 2, NULL, '', '');
CALL sp_CreateReferentialIntegrity('cTP_Osoby', 'Osoby', 'cTP', 'IDX_RC', 1, 2, NULL, '', '');
CALL sp_CreateReferentialIntegrity('Okrsky_Adresy', 'Adresy', 'Okrsky', 'IDADRESA', 1, 2, NULL, '', '');
CALL sp_CreateReferentialIntegrity('Okr_Def_CastiObc', 'CastiObc', 'Okr_Def', 'OKRS_DEF_IDCOBCE', 1, 2, NULL, '', '');
CALL sp_CreateReferentialIntegrity('Okr_Def_Ulice', 'Ulice', 'Okr_Def', 'OKRS_DEF_IDULICA', 1, 2, NULL, '', '');

-- The link to the code-list dictionary, last. It logs in as "Public" with that user's password, read
-- from its session setting.
CALL sp_CreateLink('LinkToStatCis', '..\StatCis.add', TRUE, FALSE, FALSE, 'Public', current_setting('crkorlan.public_password'));
