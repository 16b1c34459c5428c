create table AUTOMENTESEK (
    ID integer primary key autoincrement,
    CEGID int not null,
    NAP date not null,
    GEP varchar(256) not null check (length(GEP) <= 256),
    IDOPONT datetime not null,
    KESZ char(1) not null default 'F' check (KESZ in ('T', 'F'))
)
GO
create unique index IX_AUTOMENTESEK_CEGID_NAP on AUTOMENTESEK (CEGID, NAP)
GO
