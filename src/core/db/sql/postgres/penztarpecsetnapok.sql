create table PENZTARPECSETNAPOK (
    PECSETID integer not null,
    DATUM date not null,
    DARAB integer not null,
    KIVONATOK text not null,
    constraint PK_PENZTARPECSETNAPOK primary key (PECSETID, DATUM)
)
GO
