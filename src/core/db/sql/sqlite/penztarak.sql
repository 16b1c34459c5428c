create table PENZTARAK (
    ID integer primary key autoincrement,
    MEGNEVEZES varchar(30) not null collate hu_ci check (length(MEGNEVEZES) <= 30),
    PENZNEM varchar(3) not null collate hu_ci check (length(PENZNEM) <= 3),
    TIZEDESEKSZAMA smallint not null default 0,
    MAXNAPIZARO bigint not null default 0,
    ELOTAG varchar(3) check (length(ELOTAG) <= 3),
    BKKULONSORSZAM smallint not null default 0 check (BKKULONSORSZAM in (0, 1)),
    INDSORSZAMBEV int not null default 1,
    INDSORSZAMKIA int not null default 1,
    SZIGORUMOD smallint not null default 0 check (SZIGORUMOD in (0, 1)),
    LEZARTIDOSZAK date,
    CIMLETEK varchar(255) check (length(CIMLETEK) <= 255),
    ALAPERTELMEZETT char(1) check (length(ALAPERTELMEZETT) <= 1),
    BUILDNO int not null default 0,
    NYITOEGYENLEG bigint not null default 0,
    NYITOEGYENLEGBASE bigint not null default 0,
    LEZARTPECSETNELKUL date
)
GO
create unique index IX_PENZTARAK_MEGNEVEZES on PENZTARAK (MEGNEVEZES)
GO
