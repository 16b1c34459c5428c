create table BEALLITASOK (
    CIM varchar(50) not null collate hu_ci primary key check (length(CIM) <= 50),
    ERTEK varchar(255) check (length(ERTEK) <= 255)
)
GO
