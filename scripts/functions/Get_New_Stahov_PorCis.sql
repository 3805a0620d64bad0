-- The next sequence number of a report on a move of permanent residence (arrival or departure) in
-- the year of Datum: 1 + the greatest number already given that year, among the arrivals in TP (by
-- DatPrihl), the archived arrivals and departures in VyradTP (PorCis_Prist by TP_DatPrihl, PorCis_Odst
-- by TP_DatSkonc) and the archived deceased in VyradUM (by TP_DatPrihl). Numbers restart at 1 every
-- year and are shared by arrivals and departures. A NULL date gives 1.
--
-- Two registrations at the same moment must not get the same number: the function first takes the
-- year's numbering lock (system.lock_numbering, which only a session that may write residences or
-- their archives can hold; anybody else reads without it and cannot write the number), and the caller
-- keeps it until its transaction ends, after writing the number. A second caller waits for the lock
-- and then reads the maxima with a statement snapshot taken after the first one committed. So the
-- function is VOLATILE (a STABLE one would read with its caller's snapshot, taken before the wait), and
-- it serializes only callers in READ COMMITTED transactions, the server's default. The procedures that
-- number reports rely on this lock alone.
--
-- Each maximum is read through an index of Get_New_Stahov_PorCis_indexes.sql on the year and the
-- number, so a call does not grow with the register.
CREATE FUNCTION Get_New_Stahov_PorCis(Datum date) RETURNS integer LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    report_year integer := date_part('year', Datum)::integer;
BEGIN
    PERFORM system.lock_numbering('Stahov.PorCis ' || report_year, 'public.tp'::regclass, 'public.vyradtp'::regclass,
                                  'public.vyradum'::regclass);
    -- Each maximum as the last index entry of the year; greatest() skips a table without a number
    -- that year (NULL).
    RETURN greatest(0,
                    (SELECT t.PorCis FROM TP t
                      WHERE date_part('year', t.DatPrihl)::integer = report_year AND t.PorCis IS NOT NULL
                      ORDER BY t.PorCis DESC LIMIT 1),
                    (SELECT v.PorCis_Prist FROM VyradTP v
                      WHERE date_part('year', v.TP_DatPrihl)::integer = report_year AND v.PorCis_Prist IS NOT NULL
                      ORDER BY v.PorCis_Prist DESC LIMIT 1),
                    (SELECT v.PorCis_Odst FROM VyradTP v
                      WHERE date_part('year', v.TP_DatSkonc)::integer = report_year AND v.PorCis_Odst IS NOT NULL
                      ORDER BY v.PorCis_Odst DESC LIMIT 1),
                    (SELECT u.PorCis FROM VyradUM u
                      WHERE date_part('year', u.TP_DatPrihl)::integer = report_year AND u.PorCis IS NOT NULL
                      ORDER BY u.PorCis DESC LIMIT 1))
           + 1;
END
$$;
