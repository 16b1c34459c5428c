alter table CEGEK add column UTOLSOMENTES datetime
GO
