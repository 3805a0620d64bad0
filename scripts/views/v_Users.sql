-- The dictionary's users with their roles. The administrator "DbSys" holds every role whatever its group
-- memberships. Roles are told apart by identity: a name equals a role's name exactly (the server's own
-- comparison of role names), never after folding its letter case, so that a user "dbſys" or a group
-- "db:admın" is not taken for DbSys or DB:Admin. Every user belongs to DB:Public.
CREATE VIEW v_Users AS
SELECT u.name AS Name,
       coalesce(u.logins_disabled, FALSE) AS Logins_Disabled,
       u.name = 'DbSys'
           OR EXISTS (SELECT FROM system.usergroupmembers m
                       WHERE m.user_name = u.name AND m.group_name = 'DB:Admin') AS IsAdmin,
       u.name = 'DbSys'
           OR EXISTS (SELECT FROM system.usergroupmembers m
                       WHERE m.user_name = u.name AND m.group_name = 'DB:Backup') AS IsBackup,
       u.name = 'DbSys'
           OR EXISTS (SELECT FROM system.usergroupmembers m
                       WHERE m.user_name = u.name AND m.group_name = 'Power') AS IsPower,
       u.name = 'DbSys'
           OR EXISTS (SELECT FROM system.usergroupmembers m
                       WHERE m.user_name = u.name AND m.group_name = 'DB:Public') AS IsPublic
  FROM system.users u;
