-- The register's objects in the order in which their scripts create them: the rights below are
-- granted one object at a time in this order. The list lives only for this script's transaction.
CREATE TEMPORARY TABLE register_objects (kind text NOT NULL, position integer NOT NULL, name text NOT NULL)
ON COMMIT DROP;

INSERT INTO register_objects (kind, position, name)
SELECT 'table', n, t FROM unnest(ARRAY[
    'OcU', 'Ulice', 'CastiObc', 'Budovy', 'Adresy', 'TP', 'VyradUM', 'PP', 'Osoby', 'ZP', 'VyradTP', 'VyradPP',
    'VyradZP', 'Okrsky', 'cTP', 'VPreukaz', 'Okr_Def']) WITH ORDINALITY AS u (t, n);

INSERT INTO register_objects (kind, position, name)
SELECT 'function', n, f FROM unnest(ARRAY[
    'UlCOb_cDomu_cOrien', 'Get_New_Stahov_PorCis', 'Titul', 'RC', 'CeleMeno', 'CastObce_Obec', 'cOr_Zn', 'Ul_cOr',
    'Ul_cDomu_cOrien', 'Vek', 'fc_RA_Narodenie', 'AktOkres', 'AktObec', 'OcU_Obec', 'OcU_IdAdresa', 'OcU_Okres',
    'udf_IdAdresaPP_TP', 'udf_IdAdresaTP_PP', 'udf_Zastupca', 'Vchody', 'Budova_Ulica', 'udf_Najstarsi_TP',
    'udf_Najstarsi_PP', 'udf_Najstarsi_TP_PP', 'udf_TP_PP', 'udf_Okrsok', 'OcU_Mensiny', 'Obec_Men', 'Budova_KatUz',
    'udf_StrToInt']) WITH ORDINALITY AS u (f, n);

INSERT INTO register_objects (kind, position, name)
SELECT 'view', n, v FROM unnest(ARRAY[
    'v_Casti_Obce', 'v_StatCis_Kraje', 'v_RO_Osoby', 'v_StatCis_KatUz_idKU', 'v_StatCis_Obce_Detail', 'v_Adresy',
    'v_StatCis_KatUz', 'v_StatCis_Posty', 'v_StatCis_Okresy', 'v_OcU', 'v_Adresy_IdAdr', 'v_StatCis_IdObcPSC',
    'v_StatCis_Obce', 'v_Adresy_WithKU', 'v_RC_Pobyt', 'v_TP', 'v_StatCis_StatyOSN', 'v_Ulice_CObce', 'v_Adresy_exist',
    'v_PP', 'v_TP_PP', 'v_TP_PP_Dist', 'v_ZP', 'v_cTP', 'v_TP_PP_ZP_Je', 'v_VyradPP', 'v_VyradTP', 'v_VyradZP',
    'v_VyradUM', 'v_TlacTP', 'v_TlacPP', 'v_TlacVyradUM', 'v_TlacVyradTP', 'v_TlacVyradPP', 'v_TlacZP',
    'v_TlacVyradZP', 'v_TlacZozn_TP', 'v_TlacZozn_PP', 'v_TlacZozn_TPP', 'v_TlacZozn_TPP_Dist', 'v_Karta_Budovy',
    'v_Hlasenie', 'v_TP_PP_NoTP_Bez', 'v_Adresy_Pocty', 'v_Obyv512_TP', 'v_TlacObyv512_All', 'v_TP_PP_cTP_Dist',
    'v_Okrsky', 'v_VPreukaz', 'v_Volici_SR', 'v_Volici_Cudz', 'v_Volici_Komun', 'v_Volici_EU', 'v_Okrsky_Men',
    'v_Users', 'v_PP_Hromadne']) WITH ORDINALITY AS u (v, n);

INSERT INTO register_objects (kind, position, name)
SELECT 'procedure', n, p FROM unnest(ARRAY[
    'EmptyTables', 'sp_TP_VyradUM', 'sp_RA_UPSERT_VyradUM', 'sp_RA_ZrusenieTP', 'sp_RA_Umrtie', 'sp_RA_VyradZP',
    'sp_RA_VyradPP', 'sp_RA_VyradUM', 'sp_RA_cTP', 'sp_RA_UPSERT_cTP', 'sp_RA_OdhlasenieTP', 'sp_TP_VyradTP',
    'sp_PP_VyradPP', 'GetUser', 'sp_RA_TP_StahVObci', 'GetAdresa', 'sp_RA_PP_PrTP', 'sp_RA_Narodenie', 'GetObcanTP',
    'GetObcanPP', 'GetObcanZP', 'GetObcan', 'sp_RA_IdTPBez', 'sp_RA_VyradTP', 'sp_RA_TP', 'sp_RA_UPSERT_Osoby',
    'sp_RA_UPSERT_TP', 'sp_RA_Pobyty', 'sp_RA_UPSERT_VyradTP', 'sp_RA_UPSERT_PP', 'sp_RA_PP', 'sp_RA_UPSERT_ZP',
    'sp_RA_ZP', 'GetPocty', 'sp_RA_OdhlasenieZP', 'sp_RA_OdhlaseniePP', 'sp_ZP_VyradZP', 'GetVyradTP', 'GetVyradUM',
    'GetVyradPP', 'GetVyradZP', 'sp_RA_UPSERT_VyradPP', 'sp_RA_UPSERT_VyradZP', 'sp_RA_Sobas_Rozvod',
    'sp_RA_Obcianstvo', 'sp_RA_PP_NvTP', 'GetObcanCTP', 'sp_CreateNewUser', 'sp_Okrsky_Def', 'sp_UPSERT_OcU',
    'sp_VPreukaz', 'sp_UPSERT_VPreukaz', 'sp_UpdateUser', 'sp_Udrzba_Osoby', 'sp_RA_Adopcia',
    'GetDanovnik']) WITH ORDINALITY AS u (p, n);
