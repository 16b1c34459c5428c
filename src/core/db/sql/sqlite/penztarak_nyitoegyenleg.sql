alter table PENZTARAK add column NYITOEGYENLEG bigint not null default 0
GO
alter table PENZTARAK add column NYITOEGYENLEGBASE bigint not null default 0
GO
