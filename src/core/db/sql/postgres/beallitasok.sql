create table BEALLITASOK (
    CIM varchar(50) collate hu_ci not null constraint PK_BEALLITASOK primary key,
    ERTEK varchar(255)
)
GO
