alter table CEGEK add column LETREHOZVA datetime
GO
