alter table PENZTARPECSETEK add column SORSZAM int
GO
alter table PENZTARPECSETEK add column BEALLITAS varchar(255) check (length(BEALLITAS) <= 255)
GO
alter table PENZTARPECSETEK add column NYITASID int
GO
