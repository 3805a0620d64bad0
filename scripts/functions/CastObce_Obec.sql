-- The name of the part of the municipality, else "Obec " and the municipality's name, else the
-- prompt "Názov obce / časti obce"; names are used trimmed, a NULL counting as empty.
CREATE FUNCTION CastObce_Obec(Obec bpchar, CastObce bpchar) RETURNS bpchar LANGUAGE sql IMMUTABLE AS $$
    SELECT left(CASE WHEN coalesce(trim(CastObce), '') <> '' THEN trim(CastObce)
                     WHEN coalesce(trim(Obec), '') <> '' THEN 'Obec ' || trim(Obec)
                     ELSE 'Názov obce / časti obce' END, 50)
$$;
