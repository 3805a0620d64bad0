-- Get_New_Stahov_PorCis: the next number of the year's reports on moving, from the year's greatest
-- number among the arrivals in TP, the archived arrivals and departures in VyradTP and the deceased
-- in VyradUM; and the lock that keeps two registrations at the same moment from sharing a number.
BEGIN;
SELECT plan(12);

SELECT is(Get_New_Stahov_PorCis('2024-06-30'), 1, 'an empty register gives 1');

INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa) VALUES ('500011', 2, 0);
INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0001', 'Stred');
INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0001', 1);
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR) VALUES
    ('300001', '0001', 'A', 'A', TRUE), ('300002', '0002', 'B', 'B', TRUE), ('300003', '0003', 'C', 'C', TRUE);
INSERT INTO TP (RC1, RC2, IdAdresa, DatPrihl, PorCis) VALUES
    ('300001', '0001', 1, '2024-03-01', 7),
    ('300002', '0002', 1, '2023-12-31', 30),   -- another year
    ('300003', '0003', 1, '2024-05-01', NULL);  -- no report
-- Archived: arrivals counted by TP_DatPrihl, departures by TP_DatSkonc.
INSERT INTO VyradTP (RC1, RC2, Priezv, Meno, DatNar, TP_DatPrihl, TP_DatSkonc, PorCis_Prist, PorCis_Odst) VALUES
    ('400001', '0001', 'D', 'D', '1970-01-01', '2020-02-01', '2024-02-01', 40, 9),
    ('400002', '0002', 'E', 'E', '1970-01-01', '2022-01-10', '2025-01-10', 12, 3);
INSERT INTO VyradUM (RC1, RC2, Priezv, Meno, DatUmr, TP_DatPrihl, PorCis) VALUES
    ('500001', '0001', 'F', 'F', '2024-01-01', '2021-04-04', 15);

CREATE TEMP TABLE cases (day date, expected integer, why text);
INSERT INTO cases VALUES
    ('2024-01-01', 10, '7 in TP, 9 a departure in VyradTP'),
    ('2024-12-31', 10, 'any day of the year'),
    ('2023-06-01', 31, '30 in TP'),
    ('2022-06-01', 13, '12 an arrival in VyradTP'),
    ('2025-06-01', 4, '3 a departure in VyradTP'),
    ('2021-06-01', 16, '15 in VyradUM'),
    ('2020-06-01', 41, '40 an arrival in VyradTP, whose departure counts in 2024'),
    ('2019-06-01', 1, 'a year without reports'),
    (NULL, 1, 'no date');
SELECT is(Get_New_Stahov_PorCis(day), expected, format('%s: %s', coalesce(day::text, 'NULL'), why)) FROM cases;

-- The lock: held for the year until the transaction ends. A STABLE function would read with the
-- caller's snapshot, from before it waited for the lock, so the function must be VOLATILE.
SELECT ok((SELECT l.xmax = pg_current_xact_id()::xid FROM system.numbering_locks l
           WHERE l.numbering = 'Stahov.PorCis 2024'),
          'the transaction holds the numbering lock of the year 2024');
SELECT is((SELECT p.provolatile FROM pg_proc p WHERE p.oid = 'Get_New_Stahov_PorCis(date)'::regprocedure),
          'v'::"char", 'Get_New_Stahov_PorCis is VOLATILE');

SELECT * FROM finish();
ROLLBACK;
