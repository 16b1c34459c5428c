create table ARFOLYAM (
    ID integer primary key autoincrement,
    DEVIZANEM varchar(3) not null collate hu_ci check (length(DEVIZANEM) <= 3),
    DATUM date not null,
    ERTEK double precision not null,
    ALAPERTELMEZETT varchar(10) check (length(ALAPERTELMEZETT) <= 10),
    BUILDNO int not null default 0
)
GO
create unique index IX_ARFOLYAM on ARFOLYAM (DEVIZANEM, DATUM desc)
GO
