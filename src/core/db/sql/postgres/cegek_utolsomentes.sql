alter table CEGEK add UTOLSOMENTES timestamp
GO
