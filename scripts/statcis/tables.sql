-- The code lists of the code-list dictionary. Their columns are those that registers declare for their
-- link (system.code_list_columns); further columns would be invisible through the link.
CREATE TABLE Kraje (
    IdKraj char(1) PRIMARY KEY,
    NazKraj char(40),
    NazSkS char(40),
    Akr char(5),
    DatKP date -- the date the region ceased to exist; NULL while it exists
);

CREATE TABLE Okresy (
    IdOkres char(3) PRIMARY KEY, -- its first character is the region
    NazSkS char(40),
    Akr char(5),
    DatKP date
);

CREATE TABLE Obce (
    IdObce char(6) PRIMARY KEY,
    NazPlS char(50),  -- full name
    NazSkS char(50),  -- short name
    NazPlN char(50),  -- name in the minority language
    IdMatr char(6),   -- registry office
    PSC char(6),
    IdOkres char(3),
    IdKraj char(1),
    Id2303 char(2),   -- size group (VelkObce)
    Mesto1 char(1),   -- "1": a town
    DatKP date
);

CREATE TABLE KatUz (
    IdKU char(6) PRIMARY KEY,
    IdObce char(6),
    NazSkS char(40),
    DatKP date
);

CREATE TABLE Posty (
    PSC char(6) PRIMARY KEY,
    DPOSTA char(40)
);

CREATE TABLE StatyOSN (
    IdStat char(3) PRIMARY KEY,
    NazPlS char(80),
    NazSkS char(40),
    Pozn char(100),
    DatZP date,
    DatKP date
);

CREATE TABLE IdObcPSC (
    IdObcePSC char(6) NOT NULL,
    PSC char(6) NOT NULL,
    PRIMARY KEY (IdObcePSC, PSC)
);

CREATE TABLE VelkObce (
    Id2303 char(2) PRIMARY KEY,
    Popis char(60)
);
