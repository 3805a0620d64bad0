-- The fifty-six views exist, each with its columns in order under their names.
BEGIN;
SELECT plan(57);

CREATE TEMP TABLE expected (view_name name, columns text);
INSERT INTO expected VALUES
('v_casti_obce', 'IdCObce NazCObce TrPor cKU NazSkS LenAKU Mensiny NazCObceMen'),
('v_statcis_kraje', 'idKraj NazKraj Akr'),
('v_ro_osoby', 'RC1 RC2 TitulPred Meno Priezv TitulZa Rodeny Pr_Meno DatNar TP PP ZP'),
('v_statcis_katuz_idku', 'idKU IdObce'),
('v_statcis_obce_detail', 'IdObce Obec NazPlN PSC IdOkres Okres IdKraj Kraj Statut Id2303 IdMatr Popis DPosta'),
('v_adresy', 'IdAdresa IdObce IdCObce NazCObce TrPor CisDomu IdUlice NazUlica CisOrien CisOrienZn PCD PSC Adresa '
             'Obec Posta Okres CObce_Obec Okrsok IdKU KUNazov'),
('v_statcis_katuz', 'idKU NazSkS idObce Obec IdOkres Okres'),
('v_statcis_posty', 'PSC DPOSTA'),
('v_statcis_okresy', 'idOkres NazSkS Akr IdKraj NazKraj'),
('v_ocu', 'KodObce vObci OkrskyDef Obyv512_Od Mensiny NazovMen vObciMen Starosta Vybavuje AdrExist IdAdresa '
          'IdCObce NazCObce CisDomu IdUlice NazUlica CisOrien CisOrienZn PSC Posta PCD BytCislo Obec IdOkres Okres '
          'IdKraj Kraj Statut Id2303 IdMatr Popis ObecPSC'),
('v_adresy_idadr', 'IdAdresa PCD IdCObce IdUlice cSup cOrien cOrienZn IdObce'),
('v_statcis_idobcpsc', 'IdObcePSC PSC'),
('v_statcis_obce', 'idObce Obec PSC IdOkres Okres'),
('v_adresy_withku', 'IdCObce CisDomu cSup cOrien cOrienZn IdKU KUNazov'),
('v_rc_pobyt', 'RC1 RC2 Pobyt'),
('v_tp', 'Pr_Meno RC1 RC2 RC TP_Bez CObce_Obec CisDomu Adresa TrPor NazUlica CisOrien CisOrienZn NazCObce IdCObce '
         'IdUlice CisByt CisBytI IdAdresa Obec PSC Priezv Meno TitulPred TitulZa DatNar IdKU KUNazov Vek TP PP ZP'),
('v_statcis_statyosn', 'idStat NazPlS NazSkS Pozn DatZP'),
('v_ulice_cobce', 'IdUlica NazUlica LenACO NazCObce'),
('v_adresy_exist', 'IdAdresa IdObce IdCObce PCD NazCObce CisDomu IdUlice NazUlica CisOrien CisOrienZn PSC Obec'),
('v_pp', 'Pr_Meno RC1 RC2 RC CObce_Obec CisDomu Adresa TrPor NazUlica CisOrien CisOrienZn PP_Do Nepl NazCObce '
         'IdCObce IdUlice CisByt CisBytI IdAdresa Obec PSC Priezv Meno TitulPred TitulZa DatNar IdKU KUNazov Vek TP PP '
         'ZP'),
('v_tp_pp', 'Pr_Meno RC1 RC2 RC CObce_Obec CisDomu Adresa TrPor NazUlica CisOrien CisOrienZn NazCObce CisByt '
            'IdAdresa Obec PSC Priezv Meno TitulPred TitulZa DatNar TP PP ZP'),
('v_tp_pp_dist', 'Pr_Meno RC1 RC2 RC CObce_Obec CisDomu Adresa TrPor NazUlica CisOrien CisOrienZn NazCObce Obec PSC '
                 'Priezv Meno TitulPred TitulZa TP PP ZP'),
('v_zp', 'Pr_Meno RC1 RC2 RC Obec Stat PobytOd PobytDo TP Nepl PP ZP TitulPred Meno Priezv TitulZa Vek'),
('v_ctp', 'Pr_Meno RC1 RC2 RC TP_Bez CObce_Obec CisDomu Adresa TrPor NazUlica CisOrien CisOrienZn NazCObce IdCObce '
          'IdUlice CisByt CisBytI IdAdresa Obec PSC Priezv Meno TitulPred TitulZa Rodeny DatNar Vek Volby VolbyEP '
          'VolObvSt ZiadostDna PrveVolbyEP'),
('v_tp_pp_zp_je', 'RC1 RC2 Priezv Meno TitulPred TitulZa DatNar OtecRC1 OtecRC2 MatkaRC1 MatkaRC2 ManzRC1 ManzRC2 '
                  'TP_Je PP_Je ZP_Je cTP_Je'),
('v_vyradpp', 'Pr_Meno RC1 RC2 RC CObce_Obec CisDomu Adresa TrPor Ulica CisOrien CisOrienZn CisByt CisBytI Vek '
              'DatPrihl DatSkonc'),
('v_vyradtp', 'Pr_Meno RC1 RC2 RC CObce_Obec CisDomu Adresa TrPor Ulica CisOrien CisOrienZn CisByt CisBytI DatPrihl '
              'DatSkonc Vek NvTP_Obec NvTP_Cast NvTP_CisDomu NvTP_Ulica NvTP_CisOrien'),
('v_vyradzp', 'Pr_Meno RC1 RC2 RC Obec Stat Vek DatPrihl DatSkonc'),
('v_vyradum', 'Pr_Meno RC1 RC2 RC CObce_Obec CisDomu Adresa TrPor Ulica CisOrien CisOrienZn CisByt CisBytI Vek '
              'DatPrihl DatSkonc'),
('v_tlactp', 'Priezv Meno Rodeny TitulPred TitulZa Titul DatNar MiestoNar OkresNar StatNar ZahrNar Pohlavie RodStav '
             'Narodnost COP VydalOP KodZastupca Zastupca DatUmr MiestoUmr RC1 RC2 RC TP_Bez Obec NazCObce CisDomu '
             'NazUlica CisOrien CisByt PCD PSC Okres Stat Zahr DatPrihl ObyvDatPrihl DatSkonc PotvrdDatSkonc PrveTP '
             'PrTP_Obec PrTP_Cast PrTP_Ulica PrTP_CisDomu PrTP_CisOrien PrTP_CisByt PrTP_Okres PrTP_Stat PrTP_PSC '
             'PrTP_Zahr NvTP_Obec NvTP_Cast NvTP_Ulica NvTP_CisDomu NvTP_CisOrien NvTP_CisByt NvTP_Okres NvTP_Stat '
             'NvTP_Zahr Vzdel Dovod PorCis MM YYYY Suhlas ZaznamO'),
('v_tlacpp', 'Priezv Meno Rodeny TitulPred TitulZa Titul DatNar MiestoNar OkresNar StatNar Pohlavie RodStav '
             'Narodnost COP VydalOP KodZastupca Zastupca DatUmr MiestoUmr RC1 RC2 RC Obec NazCObce CisDomu NazUlica '
             'CisOrien CisByt PCD Okres Stat Zahr DatPrihl PP_Do DatSkonc PotvrdDatSkonc TP_Obec TP_Cast TP_Ulica '
             'TP_CisDomu TP_CisOrien TP_CisByt TP_Okres TP_Stat TP_PSC TP_Zahr Suhlas ZaznamO'),
('v_tlacvyradum', 'Priezv Meno Rodeny TitulPred TitulZa Titul DatNar MiestoNar ZahrNar OkresNar StatNar Pohlavie '
                  'RodStav Narodnost COP VydalOP KodZastupca Zastupca DatUmr MiestoUmr RC1 RC2 RC Obec NazCObce '
                  'CisDomu NazUlica CisOrien CisByt PCD Okres Stat Zahr DatPrihl ObyvDatPrihl DatSkonc '
                  'PotvrdDatSkonc PrveTP PrveTPIdx PrTP_Obec PrTP_Cast PrTP_Ulica PrTP_CisDomu PrTP_CisOrien '
                  'PrTP_CisByt PrTP_Okres PrTP_Stat PrTP_PSC PrTP_Zahr Vzdel Dovod PorCis MM YYYY Suhlas ZaznamO'),
('v_tlacvyradtp', 'Priezv Meno Rodeny TitulPred TitulZa Titul DatNar MiestoNar ZahrNar OkresNar StatNar Pohlavie '
                  'ObcanSR RodStav Narodnost COP VydalOP KodZastupca Zastupca DatUmr MiestoUmr RC1 RC2 RC Obec '
                  'NazCObce CisDomu NazUlica CisOrien CisByt PCD PSC Okres Stat Zahr DatPrihl ObyvDatPrihl DatSkonc '
                  'PotvrdDatSkonc PrveTP PrveTPIdx PrTP_Obec PrTP_Cast PrTP_Ulica PrTP_CisDomu PrTP_CisOrien '
                  'PrTP_CisByt PrTP_Okres PrTP_Stat PrTP_PSC PrTP_Zahr NvTP_Obec NvTP_Cast NvTP_Ulica NvTP_CisDomu '
                  'NvTP_CisOrien NvTP_CisByt NvTP_Okres NvTP_Stat NvTP_Zahr Vzdel Dovod PorCis MM YYYY Adopcia '
                  'Suhlas ZaznamO'),
('v_tlacvyradpp', 'Priezv Meno Rodeny TitulPred TitulZa Titul DatNar MiestoNar OkresNar StatNar Pohlavie RodStav '
                  'Narodnost COP VydalOP KodZastupca Zastupca DatUmr MiestoUmr RC1 RC2 RC Obec NazCObce CisDomu '
                  'NazUlica CisOrien CisByt PCD Okres Stat Zahr DatPrihl PP_Do DatSkonc PotvrdDatSkonc TP_Obec '
                  'TP_Cast TP_Ulica TP_CisDomu TP_CisOrien TP_CisByt TP_Okres TP_Stat TP_PSC TP_Zahr Suhlas ZaznamO'),
('v_tlaczp', 'Priezv Meno Rodeny TitulPred TitulZa Titul DatNar MiestoNar OkresNar StatNar Pohlavie RodStav '
             'Narodnost COP VydalOP KodZastupca Zastupca DatUmr MiestoUmr RC1 RC2 RC Obec NazCObce CisDomu NazUlica '
             'CisOrien CisByt PCD Okres Stat Zahr DatPrihl PP_Do DatSkonc PotvrdDatSkonc TP_Obec TP_Cast TP_Ulica '
             'TP_CisDomu TP_CisOrien TP_CisByt TP_Okres TP_Stat TP_PSC TP_Zahr Suhlas ZaznamO'),
('v_tlacvyradzp', 'Priezv Meno Rodeny TitulPred TitulZa Titul DatNar MiestoNar OkresNar StatNar Pohlavie RodStav '
                  'Narodnost COP VydalOP KodZastupca Zastupca DatUmr MiestoUmr RC1 RC2 RC Obec NazCObce CisDomu '
                  'NazUlica CisOrien CisByt PCD Okres Stat Zahr DatPrihl PP_Do ZP_DatSkonc PotvrdDatSkonc TP_Obec '
                  'TP_Cast TP_Ulica TP_CisDomu TP_CisOrien TP_CisByt TP_Okres TP_Stat TP_PSC TP_Zahr Suhlas ZaznamO'),
('v_tlaczozn_tp', 'Priezv Meno Rodeny TitulPred TitulZa DatNar MiestoNar OkresNar StatNar Narodnost Pohlavie RodStav '
                  'DatZmRodStav Trest Svojpravny COP VydalOP Vek RC1 RC2 IdCObce NazCObce TrPor CisDomu NazUlica '
                  'CisOrien CisOrienZn CisByt CisBytI PCD PSC Obec IdKU KUNazov DatPrihl DatSkonc TP_Bez TP PP'),
('v_tlaczozn_pp', 'Priezv Meno Rodeny TitulPred TitulZa DatNar MiestoNar OkresNar StatNar Narodnost Pohlavie RodStav '
                  'DatZmRodStav Trest Svojpravny COP VydalOP Vek RC1 RC2 IdCObce NazCObce TrPor CisDomu NazUlica '
                  'CisOrien CisOrienZn CisByt CisBytI PCD PSC Obec IdKU KUNazov DatPrihl DatSkonc Nepl TP PP'),
('v_tlaczozn_tpp', 'Priezv Meno Rodeny TitulPred TitulZa DatNar MiestoNar OkresNar StatNar Narodnost Pohlavie '
                   'RodStav DatZmRodStav Trest Svojpravny COP VydalOP Vek RC1 RC2 IdCObce NazCObce TrPor CisDomu '
                   'NazUlica CisOrien CisOrienZn CisByt CisBytI PCD PSC Obec IdKU KUNazov DatPrihl DatSkonc TP PP Pobyt'),
('v_tlaczozn_tpp_dist', 'Priezv Meno Rodeny TitulPred TitulZa DatNar MiestoNar OkresNar StatNar Narodnost Pohlavie '
                        'RodStav DatZmRodStav Trest Svojpravny COP VydalOP Vek RC1 RC2 NazCObce TrPor CisDomu NazUlica '
                        'CisOrien CisOrienZn CisByt CisBytI PCD PSC Obec IdKU KUNazov DatPrihl DatSkonc TP PP'),
('v_karta_budovy', 'IdOkres Okres IdKraj Kraj Obec NazCObce IdObce IdCObce CisDomu NazUlica CisOrien DrStavby '
                   'VlastnikR1 VlastnikR2 VlastnikR3 D_Ozn KUNazov Parcely C_Rozhod D_Rozhod V_Rozhod Zm_CisDomu '
                   'CisDomuPrev C_Kolaud D_Kolaud V_Kolaud Pozn'),
('v_hlasenie', 'Priezv Meno Rodeny TitulPred TitulZa DatNar ZahrNar MiestoNar OkresNar StatNar Vek RC1 RC2 PrveTP '
               'PrveTPIdx NazCObce CisDomu NazUlica CisOrien CisByt Obec Okres DatPrihl DatSkonc PrTP_Obec PrTP_Cast '
               'PrTP_Ulica PrTP_CisDomu PrTP_CisOrien PrTP_CisByt PrTP_Okres PrTP_Stat PrTP_PSC PrTP_Zahr Tabulka'),
('v_tp_pp_notp_bez', 'Pr_Meno RC1 RC2 RC CObce_Obec CisDomu Adresa TrPor NazUlica CisOrien CisOrienZn NazCObce '
                     'CisByt CisBytI IdAdresa Obec PSC Priezv Meno TitulPred TitulZa DatNar TP PP ZP'),
('v_adresy_pocty', 'IdAdresa IdObce Obec IdCObce NazCObce TrPor CisDomu IdUlice NazUlica CisOrien CisOrienZn PCD PSC '
                   'PocetTP PocetPP'),
('v_obyv512_tp', 'Priezv Meno Rodeny TitulPred TitulZa DatNar MiestoNar OkresNar StatNar ZahrNar Pohlavie RodStav '
                 'Narodnost RC1 RC2 RC ObyvDatPrihl PrveTP PrTP_Obec PrTP_Okres PrTP_Stat PrTP_Zahr NvTP_Obec '
                 'NvTP_Okres NvTP_Stat NvTP_Zahr Vzdel Dovod PorCis Kartoteka MM YYYY DatPrihl'),
('v_tlacobyv512_all', 'Priezv Meno TitulPred TitulZa DatNar MiestoNar OkresNar StatNar ZahrNar Pohlavie RodStav '
                      'Narodnost RC1 RC2 RC ObyvDatPrihl PrveTP PrTP_Obec PrTP_Okres PrTP_Stat PrTP_Zahr NvTP_Obec '
                      'NvTP_Okres NvTP_Stat NvTP_Zahr Vzdel Dovod PorCis Kartoteka MM YYYY DatPrihl'),
('v_tp_pp_ctp_dist', 'Pr_Meno RC1 RC2 RC CObce_Obec CisDomu Adresa TrPor NazUlica CisOrien CisOrienZn CisByt CisBytI '
                     'NazCObce Obec PSC Priezv Meno TitulPred TitulZa Vek TP PP ZP'),
('v_okrsky', 'Okrsok NazVolM NazVolMMen CObce_Obec CisDomu Adresa TrPor NazUlica CisOrien CisOrienZn NazCObce IdCObce '
             'IdUlice Obec PSC PCD Okres IdAdresa'),
('v_vpreukaz', 'Pr_Meno RC1 RC2 RC CObce_Obec CisDomu Adresa TrPor TP_Bez TP_Obec Ulica CisOrien CisOrienZn TP_Cast '
               'TP_CisByt TP_CisBytI TP_PSC TP_PCD TP_Okres Okrsok DruhVolby DatumVolby CisloPreukazu DatumVydania '
               'Priezv Meno Rodeny TitulPred TitulZa DatNar ObcanSR ROWID'),
('v_volici_sr', 'Pr_Meno RC1 RC2 RC TP_Bez CObce_Obec CisDomu Adresa TrPor NazUlica CisOrien CisOrienZn NazCObce '
                'IdCObce IdUlice CisByt CisBytI IdAdresa PSC PCD Obec Okres Priezv Meno TitulPred TitulZa Rodeny '
                'DatNar Svojpravny Trest ObcanSR ObcanEU Okrsok Karta NevoliEP'),
('v_volici_cudz', 'Pr_Meno RC1 RC2 RC TP_Bez CObce_Obec CisDomu Adresa TrPor NazUlica CisOrien CisOrienZn NazCObce '
                  'IdCObce IdUlice CisByt CisBytI IdAdresa PSC PCD Obec Okres Priezv Meno TitulPred TitulZa Rodeny '
                  'DatNar Svojpravny Trest ObcanSR ObcanEU Volby VolbyEP PrveVolbyEP Okrsok Karta'),
('v_volici_komun', 'Pr_Meno RC1 RC2 RC TP_Bez CObce_Obec CisDomu Adresa TrPor NazUlica CisOrien CisOrienZn NazCObce '
                   'IdCObce IdUlice CisByt CisBytI IdAdresa Obec Okres PSC PCD Priezv Meno TitulPred TitulZa Rodeny '
                   'DatNar Svojpravny Trest ObcanSR ObcanEU Okrsok Karta'),
('v_volici_eu', 'Pr_Meno RC1 RC2 RC TP_Bez CObce_Obec CisDomu Adresa TrPor NazUlica CisOrien CisOrienZn NazCObce '
                'IdCObce IdUlice CisByt CisBytI IdAdresa Obec Okres PSC PCD Priezv Meno TitulPred TitulZa Rodeny '
                'DatNar Svojpravny Trest ObcanSR ObcanEU Okrsok PrveVolbyEP Karta NevoliEP'),
('v_okrsky_men', 'Okrsok NazVolM NazVolM_Men CisDomu IdUlice NazUlica NazUlica_Men CisOrien CisOrienZn IdCObce '
                 'NazCObce NazCObce_Men Obec Obec_Men PSC PCD IdAdresa'),
('v_users', 'Name Logins_Disabled IsAdmin IsBackup IsPower IsPublic'),
('v_pp_hromadne', 'Pr_Meno RC1 RC2 RC CObce_Obec CisDomu TrPor NazUlica CisOrien CisOrienZn DatPrihl PP_Do Nepl '
                  'CastUl_cDomu TitulPred Meno Priezv TitulZa');

SELECT is((SELECT count(*)::integer FROM pg_views WHERE schemaname = 'public' AND viewname LIKE 'v\_%'), 56,
          'the register has fifty-six views');
SELECT is((SELECT string_agg(c.column_name::text, ' ' ORDER BY c.ordinal_position)
             FROM information_schema.columns c
            WHERE c.table_schema = 'public' AND c.table_name = e.view_name),
          lower(e.columns), e.view_name || ': columns in order')
  FROM expected e;

SELECT * FROM finish();
ROLLBACK;
