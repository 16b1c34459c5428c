create table PENZTARNYITASOK (
    ID integer primary key autoincrement,
    PENZTARID int not null,
    PECSETID int,
    ZARASDATUM date,
    UJDATUM date,
    FELHASZNALONEV varchar(30) check (length(FELHASZNALONEV) <= 30),
    IDOPONT varchar(19) not null,
    INDOKLAS varchar(200) not null check (length(INDOKLAS) <= 200)
)
GO
create index IX_PENZTARNYITASOK on PENZTARNYITASOK (PENZTARID)
GO
