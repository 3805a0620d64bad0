-- Age in completed years on a date: the difference of the years, less one when the day of the year
-- (month * 100 + day) of DatOd comes after that of DatDo. One born on 29 February is a year older
-- on 1 March (28 February 2001 gives 0, 1 March 2001 gives 1). A NULL date gives NULL.
CREATE FUNCTION Vek(DatOd date, DatDo date) RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT date_part('year', DatDo)::integer - date_part('year', DatOd)::integer
           - CASE WHEN date_part('month', DatOd) * 100 + date_part('day', DatOd)
                       > date_part('month', DatDo) * 100 + date_part('day', DatDo)
                  THEN 1 ELSE 0 END
$$;
