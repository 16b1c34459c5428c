alter table PENZTARAK add NYITOEGYENLEG bigint not null default 0, add NYITOEGYENLEGBASE bigint not null default 0
GO
