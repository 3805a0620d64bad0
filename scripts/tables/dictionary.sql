-- Properties of the dictionary, set first and in this order. The table-encryption password is the
-- administrator password, read from the session setting that the creation sequence passes in.
CALL sp_ModifyDatabase('Version_Major', '1');
CALL sp_ModifyDatabase('Version_Minor', '2');
CALL sp_ModifyDatabase('Default_Table_Path', '.\');
CALL sp_ModifyDatabase('Temp_Table_Path', '.\');
CALL sp_ModifyDatabase('Log_In_Required', 'True');
CALL sp_ModifyDatabase('Verify_Access_Rights', 'True');
CALL sp_ModifyDatabase('Encrypt_Table_Password', current_setting('crkorlan.administrator_password'));
CALL sp_ModifyDatabase('Encrypt_New_Table', 'True');
CALL sp_ModifyDatabase('Enable_Internet', 'False');
CALL sp_ModifyDatabase('Internet_Security_Level', '2');
CALL sp_ModifyDatabase('Max_Failed_Attempts', '5');
CALL sp_ModifyDatabase('Logins_Disabled', 'False');
CALL sp_ModifyDatabase('Logins_Disabled_Msg', '');
CALL sp_ModifyDatabase('Comment', '');
CALL sp_ModifyDatabase('User_Defined_Prop', '');
CALL sp_ModifyDatabase('FTS_Delimiters', '');
CALL sp_ModifyDatabase('FTS_Noise_Words', '');
CALL sp_ModifyDatabase('FTS_Drop_Chars', '');
CALL sp_ModifyDatabase('FTS_Conditional_Chars', '');
CALL sp_ModifyDatabase('Encrypt_Indexes', 'True');
CALL sp_ModifyDatabase('Query_Log_Table', '');
CALL sp_ModifyDatabase('Encrypt_Communication', 'True');
CALL sp_ModifyDatabase('Disable_DLL_Caching', 'False');
