create table UGYFEL (
    ID integer primary key autoincrement,
    TIPUS char(1) not null check (length(TIPUS) <= 1),
    MEGNEVEZES varchar(100) not null collate hu_ci check (length(MEGNEVEZES) <= 100),
    ALAPERTELMEZETT char(1) check (length(ALAPERTELMEZETT) <= 1),
    BUILDNO int not null default 0
)
GO
create unique index IX_UGYFEL_MEGNEVEZES on UGYFEL (MEGNEVEZES)
GO
