alter table CEGEK add LETREHOZVA timestamp
GO
