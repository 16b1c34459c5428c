create table PENZTARPECSETNAPOK (
    PECSETID int not null,
    DATUM date not null,
    DARAB int not null,
    KIVONATOK text not null,
    primary key (PECSETID, DATUM)
)
GO
