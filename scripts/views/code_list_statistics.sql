-- Statistics of the code lists for the planner (see README.md). PostgreSQL never gathers them for
-- foreign tables by itself; without them it guesses how many register rows a code matches and plans a
-- full read of an address view as if it returned millions of rows. Gathered now when the code-list
-- dictionary can be reached; when it cannot, the views still work, with the planner's guesses.
DO $$
BEGIN
    ANALYZE LinkToStatCis.Kraje, LinkToStatCis.Okresy, LinkToStatCis.Obce, LinkToStatCis.KatUz, LinkToStatCis.Posty,
            LinkToStatCis.StatyOSN, LinkToStatCis.IdObcPSC, LinkToStatCis.VelkObce;
EXCEPTION
    WHEN OTHERS THEN
        -- Users read this line (the console twin prints it), so it is Slovak and names the remedy.
        RAISE NOTICE 'Databáza číselníkov nie je dostupná, štatistiky číselníkov sa nezískali; po jej vytvorení spustite ANALYZE na tabuľkách schémy linktostatcis.';
END
$$;
