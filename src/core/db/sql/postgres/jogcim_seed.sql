insert into JOGCIM (TIPUS, MEGNEVEZES, ALAPERTELMEZETT) values ('B', 'Egyéb kp. bevét', null);
insert into JOGCIM (TIPUS, MEGNEVEZES, ALAPERTELMEZETT) values ('B', 'Kp. felvét bankból', null);
insert into JOGCIM (TIPUS, MEGNEVEZES, ALAPERTELMEZETT) values ('B', 'Kimenő számla kiegy.', 'T');
insert into JOGCIM (TIPUS, MEGNEVEZES, ALAPERTELMEZETT) values ('K', 'Egyéb kp. kiadás', null);
insert into JOGCIM (TIPUS, MEGNEVEZES, ALAPERTELMEZETT) values ('K', 'Bérfizetés', null);
insert into JOGCIM (TIPUS, MEGNEVEZES, ALAPERTELMEZETT) values ('K', 'Bejövő számla kiegy.', 'T');
insert into JOGCIM (TIPUS, MEGNEVEZES, ALAPERTELMEZETT) values ('M', 'Kölcsön', null);
insert into JOGCIM (TIPUS, MEGNEVEZES, ALAPERTELMEZETT) values ('M', 'Előleg', null);
GO
