-- The register's text fields hold only what a Windows-1250 client can read: a letter outside the code
-- page is refused when written, naming the field and the character, and every list stays readable.
BEGIN;
SELECT plan(7);

SELECT test_support.sample_municipality();
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR) VALUES ('700101', '0001', 'Ďurčková-Ľahká', 'Šťastná Žofia', TRUE);
INSERT INTO TP (RC1, RC2, IdAdresa, DatPrihl) VALUES ('700101', '0001', 1, '2024-01-01');

SELECT throws_ok(statement, '23514', message, description)
FROM (VALUES ($$INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR) VALUES ('700102', '0002', 'Nguyễn', 'Văn', TRUE)$$,
              'Pole osoby.priezv obsahuje znak U+1EC5, ktorý kódová stránka Windows-1250 nemá: klienti v nej by záznam neprečítali',
              'a new person with a letter outside Windows-1250 is refused, naming the field and the character'),
             ($$UPDATE Osoby SET Meno = 'Åsa' WHERE RC1 = '700101'$$,
              'Pole osoby.meno obsahuje znak U+00C5, ktorý kódová stránka Windows-1250 nemá: klienti v nej by záznam neprečítali',
              'so is a change'),
             ($$UPDATE TP SET Pozn = 'poznámka €, 😀' WHERE RC1 = '700101'$$,
              'Pole tp.pozn obsahuje znak U+1F600, ktorý kódová stránka Windows-1250 nemá: klienti v nej by záznam neprečítali',
              'in every table (the euro sign is in the code page)')) AS c (statement, message, description);

SELECT is((SELECT count(*) FROM pg_class c
            WHERE c.relnamespace = 'public'::regnamespace AND c.relkind = 'r'
              AND EXISTS (SELECT FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
                                                       AND a.atttypid IN ('bpchar'::regtype, 'varchar'::regtype, 'text'::regtype))
              AND NOT EXISTS (SELECT FROM pg_trigger t WHERE t.tgrelid = c.oid AND t.tgname = 'zz_system_win1250')),
          0::bigint, 'every register table with text fields has the trigger');
-- The trigger names no field: an administrator may still change a text field's type.
SELECT lives_ok($$ALTER TABLE Ulice ALTER COLUMN HNazUlica TYPE varchar(60)$$,
                'a text field''s type can still be changed');

-- The pattern and the server's own conversion agree on every character of the code page.
SELECT is((SELECT count(*) FROM generate_series(1, 255) AS b
            WHERE b NOT IN (129, 131, 136, 144, 152) -- unassigned in the code page
              AND NOT system.win1250_text(convert_from(decode(lpad(to_hex(b), 2, '0'), 'hex'), 'WIN1250'))),
          0::bigint, 'every character that Windows-1250 has passes');

-- What a Windows-1250 client reads of the list converts whole.
SELECT lives_ok($$SELECT count(convert_to(t::text, 'WIN1250')) FROM v_TP t$$,
                'v_TP converts whole into Windows-1250, the Slovak letters with it');

SELECT * FROM finish();
ROLLBACK;
