-- Which of the layer's routines the dictionary's principals may run. The administrator-only procedures
-- check their caller themselves; sp_ZapTable checks the caller's right to delete; sp_ModifyUserProperty
-- lets a user change its own password. Functions that checks, triggers and clients need are open too.
-- Everything else (the helpers) runs only inside the procedures.
GRANT EXECUTE ON PROCEDURE
    system.sp_ModifyDatabase(text, text),
    system.sp_CreateIndex90(text, text, text, text, text, integer, integer, text),
    system.sp_ModifyTableProperty(text, text, text, text, text),
    system.sp_ModifyFieldProperty(text, text, text, text, text, text),
    system.sp_CreateReferentialIntegrity(text, text, text, text, integer, integer, text, text, text),
    system.sp_CreateLink(text, text, boolean, boolean, boolean, text, text),
    system.sp_ZapTable(text),
    system.sp_CreateUser(text, text, text),
    system.sp_CreateGroup(text, text),
    system.sp_AddUserToGroup(text, text),
    system.sp_RemoveUserFromGroup(text, text),
    system.sp_ModifyUserProperty(text, text, text),
    system.sp_ModifyPermission(integer, text, text, text, bigint, boolean)
TO PUBLIC;

GRANT EXECUTE ON FUNCTION
    system.rule_holds(boolean, text, text),
    system.win1250_pattern(),
    system.win1250_text(text),
    system.referential_message(text, boolean),
    system.local_link_targets(),
    system.folded(text),
    system.identifier(text),
    system.own_write(text),
    system.lock_numbering(text, regclass[])
TO PUBLIC;

-- Only the code of the register's owner marks its own writes.
GRANT EXECUTE ON FUNCTION system.begin_own_write(text), system.end_own_write(text) TO "DB:Owner";
