#pragma once

// The company database (one per company; name in CEGEK.ADATBAZIS). Tables, created from
// ":/sql/<engine>/<table>.sql":
//   BEALLITASOK   per-company settings: CIM (key, primary key), ERTEK; the 'Build' row holds
//                 the build number that last checked the schema
//   PENZTARAK     cash registers: ID, MEGNEVEZES (unique), PENZNEM, TIZEDESEKSZAMA, MAXNAPIZARO,
//                 ELOTAG, BKKULONSORSZAM, INDSORSZAMBEV, INDSORSZAMKIA, SZIGORUMOD, LEZARTIDOSZAK,
//                 CIMLETEK, ALAPERTELMEZETT, BUILDNO, NYITOEGYENLEG, NYITOEGYENLEGBASE,
//                 LEZARTPECSETNELKUL (closed before closings were sealed: that closing date)
//   JOGCIM        booking titles:  ID, TIPUS ('B','K','M'), MEGNEVEZES (unique, 20), ALAPERTELMEZETT, BUILDNO
//   UGYFEL        partners:        the same columns, MEGNEVEZES 100
//   SZOVEGTORZS   voucher texts:   the same columns, MEGNEVEZES 100
//   ARFOLYAM      exchange rates:  ID, DEVIZANEM, DATUM (unique IX_ARFOLYAM with DEVIZANEM), ERTEK,
//                 ALAPERTELMEZETT, BUILDNO
//   PENZMOZGASOK  vouchers: ID, TIPUS, SORSZAM, BEVETEL, KIADAS, DATUM, UGYFELNEV,
//                 BIZONYLATSZAM1..3, JOGCIM1..3, SZOVEG1..3, OSSZEG1..3, MELLEKLET, RONTOTT,
//                 FELHASZNALONEV, BUILDNO, PENZTARID, ARFOLYAM; indexes on SORSZAM, DATUM,
//                 PENZTARID and (PENZTARID, DATUM, SORSZAM)
//   PENZTARPECSETEK, PENZTARPECSETNAPOK, PENZTARNYITASOK  the seals of closed periods, their
//                 days and the reopenings (cashbook/periodseal.h)
// Column types on both engines: amounts bigint of 1/10000 (Money::units()), dates date, yes/no
// columns (BKKULONSORSZAM, SZIGORUMOD) smallint 0/1 (bind ints, not bools), rates double,
// flags char(1) holding 'T'. IDs are generated (SQLite autoincrement, PostgreSQL identity).
// Names and texts typed by users (MEGNEVEZES, PENZNEM, DEVIZANEM, UGYFELNEV, JOGCIMn,
// SZOVEGn, FELHASZNALONEV, CIM) use the collation hu_ci: equality and unique keys ignore
// case but not accents, ordering is Hungarian. PostgreSQL refuses LIKE on such a column:
// compare Database::lowerForLike(column) with a lowered pattern instead.
// Names are unquoted in SQL, so PostgreSQL stores them in lower case; record lookups by
// field name are case-insensitive on both engines.

#include "common/messages.h"
#include "common/statuscallback.h"
#include "common/version.h"
#include "database.h"

namespace kasszel {

// The register every new company starts with.
inline const QString kMainRegisterName = QStringLiteral("Főpénztár");

// Brings a company database to the program's schema: creates missing tables, seeds a new
// company (with `seed`: "Főpénztár" when PENZTARAK is empty, the eight booking titles when
// JOGCIM is created now), applies the upgrades of older builds, makes sure the indexes exist
// and records the build number. A database written by a newer build is refused and left
// untouched. Every failure is reported through `messages`; the first one stops the steps
// after it (those done stay done, and the next check carries on from there).
bool EnsureCompanySchema(Database& db, MessageInterface& messages, const StatusCallback& status = {},
                         bool seed = true, const QString& programVersion = ProgramVersion());

} // namespace kasszel
