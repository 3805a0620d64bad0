-- A small code list of our own for trying a register out and for tests: two regions, three districts, six
-- municipalities (among them the "unknown" code 999999 and one that ceased to exist), their cadastral
-- areas and post offices, a few states. Loaded when no CSV folder is given; it replaces whatever the
-- lists held and sets the load stamp anew.
CREATE FUNCTION load_sample_code_lists() RETURNS void
LANGUAGE sql
AS $$
DELETE FROM Kraje;
DELETE FROM Okresy;
DELETE FROM Obce;
DELETE FROM KatUz;
DELETE FROM Posty;
DELETE FROM StatyOSN;
DELETE FROM IdObcPSC;
DELETE FROM VelkObce;

INSERT INTO Kraje (IdKraj, NazKraj, NazSkS, Akr, DatKP) VALUES
    ('1', 'Bratislavský kraj', 'Bratislavský', 'BA', NULL),
    ('2', 'Trnavský kraj', 'Trnavský', 'TT', NULL);

INSERT INTO Okresy (IdOkres, NazSkS, Akr, DatKP) VALUES
    ('101', 'Bratislava I', 'BA', NULL),
    ('201', 'Dunajská Streda', 'DS', NULL),
    ('202', 'Galanta', 'GA', NULL);

INSERT INTO VelkObce (Id2303, Popis) VALUES
    ('03', 'obce s 500 až 999 obyvateľmi'),
    ('07', 'obce s 5 000 až 9 999 obyvateľmi'),
    ('09', 'obce s 20 000 až 49 999 obyvateľmi');

INSERT INTO Obce (IdObce, NazPlS, NazSkS, NazPlN, IdMatr, PSC, IdOkres, IdKraj, Id2303, Mesto1, DatKP) VALUES
    ('528595', 'Bratislava - Staré Mesto', 'Staré Mesto', NULL, '528595', '81101', '101', '1', '09', '1', NULL),
    ('501433', 'Dunajská Streda', 'Dunajská Streda', 'Dunajszerdahely', '501433', '92901', '201', '2', '09', '1', NULL),
    ('501522', 'Gabčíkovo', 'Gabčíkovo', 'Bős', '501522', '93005', '201', '2', '07', '2', NULL),
    ('503789', 'Galanta', 'Galanta', 'Galánta', '503789', '92401', '202', '2', '09', '1', NULL),
    ('503991', 'Horné Zlaté Polia', 'Zlaté Polia', NULL, '503789', '92401', '202', '2', '03', '2', DATE '2002-12-31'),
    ('999999', 'Neznáma obec', 'Neznáma', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

INSERT INTO KatUz (IdKU, IdObce, NazSkS, DatKP) VALUES
    ('804096', '528595', 'Staré Mesto', NULL),
    ('832910', '501433', 'Dunajská Streda', NULL),
    ('820393', '501522', 'Gabčíkovo', NULL),
    ('820407', '501522', 'Šuľany', NULL),
    ('837725', '503789', 'Galanta', NULL),
    ('837741', '503991', 'Horné Zlaté Polia', DATE '2002-12-31'),
    ('899999', NULL, 'Neznáme katastrálne územie v zahraničí', NULL),
    ('999999', '999999', 'Neznáme katastrálne územie', NULL);

INSERT INTO Posty (PSC, DPOSTA) VALUES
    ('81101', 'Bratislava 1'),
    ('92901', 'Dunajská Streda 1'),
    ('93005', 'Gabčíkovo'),
    ('92401', 'Galanta 1');

INSERT INTO IdObcPSC (IdObcePSC, PSC) VALUES
    ('528595', '81101'),
    ('501433', '92901'),
    ('501522', '93005'),
    ('503789', '92401'),
    ('503991', '92401');

INSERT INTO StatyOSN (IdStat, NazPlS, NazSkS, Pozn, DatZP, DatKP) VALUES
    ('703', 'Slovenská republika', 'Slovensko', NULL, DATE '1993-01-01', NULL),
    ('203', 'Česká republika', 'Česko', NULL, DATE '1993-01-01', NULL),
    ('348', 'Maďarsko', 'Maďarsko', NULL, NULL, NULL),
    ('040', 'Rakúska republika', 'Rakúsko', NULL, NULL, NULL),
    ('200', 'Česká a Slovenská Federatívna Republika', 'Česko-Slovensko', 'zaniknutý štát', NULL, DATE '1992-12-31');

SELECT set_load_stamp();
$$;
