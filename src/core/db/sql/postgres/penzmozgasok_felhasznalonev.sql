alter table PENZMOZGASOK add FELHASZNALONEV varchar(30) collate hu_ci
GO
