create table PENZMOZGASNAPLO (
    ID integer primary key autoincrement,
    PENZTARID int not null,
    PENZMOZGASID int,
    IDOPONT varchar(19) not null,
    FELHASZNALONEV varchar(30) check (length(FELHASZNALONEV) <= 30),
    MUNKAALLOMAS varchar(64) check (length(MUNKAALLOMAS) <= 64),
    MUVELET char(1) not null check (length(MUVELET) = 1),
    BIZONYLAT varchar(40) check (length(BIZONYLAT) <= 40),
    DATUM date,
    TIPUS char(1) check (length(TIPUS) <= 1),
    SORSZAMTOL int,
    SORSZAMIG int,
    ELTOLAS int,
    VALTOZASOK text
)
GO
create index IX_PENZMOZGASNAPLO on PENZMOZGASNAPLO (PENZTARID, PENZMOZGASID)
GO
create index IX_PENZMOZGASNAPLO_IDOPONT on PENZMOZGASNAPLO (PENZTARID, IDOPONT)
GO
