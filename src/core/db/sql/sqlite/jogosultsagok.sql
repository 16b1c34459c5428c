create table JOGOSULTSAGOK (
    ID integer primary key autoincrement,
    CEGID int not null,
    FELHASZNALOID int not null,
    LETILTOTTFUNKCIO varchar(50) not null check (length(LETILTOTTFUNKCIO) <= 50)
)
GO
create index IX_JOGOSULTSAGOK_FELHASZNALOID on JOGOSULTSAGOK (FELHASZNALOID, CEGID)
GO
