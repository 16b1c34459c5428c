alter table PENZTARAK add column LEZARTPECSETNELKUL date
GO
