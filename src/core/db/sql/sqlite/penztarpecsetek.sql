create table PENZTARPECSETEK (
    ID integer primary key autoincrement,
    PENZTARID int not null,
    KEZDODATUM date,
    ZARASDATUM date not null,
    DARAB int not null,
    LANC varchar(64) not null check (length(LANC) = 64),
    ELOZOLANC varchar(64) not null check (length(ELOZOLANC) = 64),
    FELHASZNALONEV varchar(30) check (length(FELHASZNALONEV) <= 30),
    IDOPONT varchar(19) not null,
    FELOLDVA char(1) check (length(FELOLDVA) <= 1),
    SORSZAM int,
    BEALLITAS varchar(255) check (length(BEALLITAS) <= 255),
    NYITASID int
)
GO
create index IX_PENZTARPECSETEK on PENZTARPECSETEK (PENZTARID, ZARASDATUM)
GO
