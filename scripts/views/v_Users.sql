-- The dictionary's users with their roles. The administrator "DbSys" (its name compared without
-- regard to case) holds every role whatever its group memberships; group names are compared without
-- regard to case too, as the server layer finds roles.
CREATE VIEW v_Users AS
SELECT u.name AS Name,
       coalesce(u.logins_disabled, FALSE) AS Logins_Disabled,
       upper(u.name) = 'DBSYS'
           OR EXISTS (SELECT FROM system.usergroupmembers m
                       WHERE m.user_name = u.name AND upper(m.group_name) = 'DB:ADMIN') AS IsAdmin,
       upper(u.name) = 'DBSYS'
           OR EXISTS (SELECT FROM system.usergroupmembers m
                       WHERE m.user_name = u.name AND upper(m.group_name) = 'DB:BACKUP') AS IsBackup,
       upper(u.name) = 'DBSYS'
           OR EXISTS (SELECT FROM system.usergroupmembers m
                       WHERE m.user_name = u.name AND upper(m.group_name) = 'POWER') AS IsPower,
       upper(u.name) = 'DBSYS'
           OR EXISTS (SELECT FROM system.usergroupmembers m
                       WHERE m.user_name = u.name AND upper(m.group_name) = 'DB:PUBLIC') AS IsPublic
  FROM system.users u;
