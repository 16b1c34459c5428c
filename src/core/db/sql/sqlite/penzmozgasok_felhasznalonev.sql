alter table PENZMOZGASOK add column FELHASZNALONEV varchar(30) collate hu_ci check (length(FELHASZNALONEV) <= 30)
GO
