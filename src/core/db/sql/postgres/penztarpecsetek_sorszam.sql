alter table PENZTARPECSETEK add SORSZAM integer, add BEALLITAS varchar(255), add NYITASID integer
GO
