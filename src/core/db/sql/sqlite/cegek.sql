create table CEGEK (
    ID integer primary key autoincrement,
    CEGNEV varchar(100) not null collate hu_ci check (length(CEGNEV) <= 100),
    ADATBAZIS varchar(50) not null collate hu_ci check (length(ADATBAZIS) <= 50),
    BUILDNO int not null default 0,
    UTOLSOMENTES datetime,
    LETREHOZVA datetime
)
GO
create unique index IX_CEGEK_CEGNEV on CEGEK (CEGNEV)
GO
create unique index IX_CEGEK_ADATBAZIS on CEGEK (ADATBAZIS)
GO
