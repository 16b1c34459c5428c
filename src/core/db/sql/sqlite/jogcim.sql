create table JOGCIM (
    ID integer primary key autoincrement,
    TIPUS char(1) not null check (length(TIPUS) <= 1),
    MEGNEVEZES varchar(20) not null collate hu_ci check (length(MEGNEVEZES) <= 20),
    ALAPERTELMEZETT char(1) check (length(ALAPERTELMEZETT) <= 1),
    BUILDNO int not null default 0
)
GO
create unique index IX_JOGCIM_MEGNEVEZES on JOGCIM (MEGNEVEZES)
GO
