-- The user "Public", through which registers read the code lists over their link, with the Public
-- password of the settings. On a remote server a register of the same municipality may have created
-- it already; then it is taken over.
DO $$
BEGIN
    IF system.find_role('Public') IS NULL THEN
        CALL system.sp_CreateUser('Public', current_setting('crkorlan.public_password'), '');
    ELSE
        PERFORM system.adopt_principal('Public', 'user');
    END IF;
END
$$;

-- Every principal of the code-list dictionary reads the code lists; nobody but DbSys writes them.
GRANT SELECT ON Kraje, Okresy, Obce, KatUz, Posty, StatyOSN, IdObcPSC, VelkObce TO PUBLIC;
