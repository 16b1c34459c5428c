alter table PENZMOZGASOK alter column BIZONYLATSZAM1 type varchar(22), alter column BIZONYLATSZAM2 type varchar(22), alter column BIZONYLATSZAM3 type varchar(22)
GO
