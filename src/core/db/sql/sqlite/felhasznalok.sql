create table FELHASZNALOK (
    ID integer primary key autoincrement,
    LOGINNAME varchar(30) not null collate hu_ci check (length(LOGINNAME) <= 30),
    PASSWORD varchar(128) not null check (length(PASSWORD) <= 128),
    FULLNAME varchar(50) not null collate hu_ci check (length(FULLNAME) <= 50),
    BUILDNO int not null default 0
)
GO
create unique index IX_FELHASZNALOK_LOGINNAME on FELHASZNALOK (LOGINNAME)
GO
