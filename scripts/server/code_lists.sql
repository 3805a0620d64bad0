-- The code lists that a register reads through its link to the code-list dictionary, with the columns the
-- link declares for them (the code-list dictionary's own tables, scripts/statcis, have exactly these).
-- Declaring the columns here lets the link exist while the code-list dictionary is absent.
CREATE TABLE system.code_list_columns (
    table_name name NOT NULL,
    position integer NOT NULL,
    column_name name NOT NULL,
    data_type text NOT NULL,
    PRIMARY KEY (table_name, position)
);

INSERT INTO system.code_list_columns (table_name, position, column_name, data_type) VALUES
    ('kraje', 1, 'idkraj', 'char(1)'),
    ('kraje', 2, 'nazkraj', 'char(40)'),
    ('kraje', 3, 'nazsks', 'char(40)'),
    ('kraje', 4, 'akr', 'char(5)'),
    ('kraje', 5, 'datkp', 'date'),
    ('okresy', 1, 'idokres', 'char(3)'),
    ('okresy', 2, 'nazsks', 'char(40)'),
    ('okresy', 3, 'akr', 'char(5)'),
    ('okresy', 4, 'datkp', 'date'),
    ('obce', 1, 'idobce', 'char(6)'),
    ('obce', 2, 'nazpls', 'char(50)'),
    ('obce', 3, 'nazsks', 'char(50)'),
    ('obce', 4, 'nazpln', 'char(50)'),
    ('obce', 5, 'idmatr', 'char(6)'),
    ('obce', 6, 'psc', 'char(6)'),
    ('obce', 7, 'idokres', 'char(3)'),
    ('obce', 8, 'idkraj', 'char(1)'),
    ('obce', 9, 'id2303', 'char(2)'),
    ('obce', 10, 'mesto1', 'char(1)'),
    ('obce', 11, 'datkp', 'date'),
    ('katuz', 1, 'idku', 'char(6)'),
    ('katuz', 2, 'idobce', 'char(6)'),
    ('katuz', 3, 'nazsks', 'char(40)'),
    ('katuz', 4, 'datkp', 'date'),
    ('posty', 1, 'psc', 'char(6)'),
    ('posty', 2, 'dposta', 'char(40)'),
    ('statyosn', 1, 'idstat', 'char(3)'),
    ('statyosn', 2, 'nazpls', 'char(80)'),
    ('statyosn', 3, 'nazsks', 'char(40)'),
    ('statyosn', 4, 'pozn', 'char(100)'),
    ('statyosn', 5, 'datzp', 'date'),
    ('statyosn', 6, 'datkp', 'date'),
    ('idobcpsc', 1, 'idobcepsc', 'char(6)'),
    ('idobcpsc', 2, 'psc', 'char(6)'),
    ('velkobce', 1, 'id2303', 'char(2)'),
    ('velkobce', 2, 'popis', 'char(60)');

GRANT SELECT ON system.code_list_columns TO PUBLIC;
