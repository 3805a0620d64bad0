-- Index paths for Get_New_Stahov_PorCis: each of its four maxima is the last entry of one index for
-- the year asked, so a call reads four index entries however large the register grows. Only rows
-- that carry a number are indexed. These are indexes of their own, not index tags of the tables.
CREATE INDEX TP_PorCis_Rok ON TP ((date_part('year', DatPrihl)::integer), PorCis)
    WHERE PorCis IS NOT NULL;
CREATE INDEX VyradTP_PorCis_Prist_Rok ON VyradTP ((date_part('year', TP_DatPrihl)::integer), PorCis_Prist)
    WHERE PorCis_Prist IS NOT NULL;
CREATE INDEX VyradTP_PorCis_Odst_Rok ON VyradTP ((date_part('year', TP_DatSkonc)::integer), PorCis_Odst)
    WHERE PorCis_Odst IS NOT NULL;
CREATE INDEX VyradUM_PorCis_Rok ON VyradUM ((date_part('year', TP_DatPrihl)::integer), PorCis)
    WHERE PorCis IS NOT NULL;
