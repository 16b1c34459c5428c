insert into FELHASZNALOK (LOGINNAME, PASSWORD, FULLNAME) values ('Rendszergazda', '', 'Rendszergazda');
GO
