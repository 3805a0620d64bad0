-- Sets the municipality code of the register: the office row (every row, the table keeps one) gets
-- KodObce = IdObce, or, without a row, one is inserted with only the code. The office triggers complete
-- the row (maintenance flag, dictionary version) and keep the residences without address at the
-- office's address; a changed code cascades to the addresses. No handler.
CREATE PROCEDURE sp_UPSERT_OcU(IdObce bpchar) LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    code char(6) := IdObce;
BEGIN
    IF EXISTS (SELECT FROM OcU o) THEN
        UPDATE OcU o SET KodObce = code;
    ELSE
        INSERT INTO OcU (KodObce) VALUES (code);
    END IF;
END
$$;
