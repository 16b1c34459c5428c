#include "companyschema.h"

#include "companyupgrades.h"
#include "hungariancollation.h"
#include "inspection.h"
#include "scriptrunner.h"

#include <QDateTime>

namespace kasszel {

namespace {
// The first build whose seals carry their sequence number, settings and reopening.
constexpr int kSealRecordsBuild = 21;

const QString kDenominations = QStringLiteral("20000,10000,5000,2000,1000,500,200,100,50,20,10,5");

bool seedMainRegister(Database& db)
{
    try {
        db.exec(
            QStringLiteral("insert into PENZTARAK (MEGNEVEZES, PENZNEM, TIZEDESEKSZAMA, MAXNAPIZARO, "
                           "BKKULONSORSZAM, CIMLETEK, ALAPERTELMEZETT) values (?, ?, ?, ?, ?, ?, ?)"),
            {kMainRegisterName, QStringLiteral("Ft"), 0, qint64(0), 1, kDenominations, QStringLiteral("T")});
        return true;
    } catch (const DbError&) {
        return false;
    }
}

bool storeBuildNumber(Database& db, int build)
{
    try {
        Transaction tx(db);
        db.exec(QStringLiteral("delete from BEALLITASOK where CIM = 'Build'"));
        db.exec(QStringLiteral("insert into BEALLITASOK (CIM, ERTEK) values ('Build', ?)"),
                {QString::number(build)});
        tx.commit();
        return true;
    } catch (const DbError&) {
        return false;
    }
}

bool seedWhenNoRegister(Database& db, MessageInterface& messages, const StatusCallback& status)
{
    if (CountRows(db, QStringLiteral("ID"), QStringLiteral("PENZTARAK")) > 0) {
        return true;
    }
    reportStatus(status, QStringLiteral("Pénztárak feltöltése"));
    if (!seedMainRegister(db)) {
        messages.showWarning(QStringLiteral("A Pénztárak feltöltése nem sikerült!"));
        return false;
    }
    return true;
}

const QStringList kCompanyTables{QStringLiteral("BEALLITASOK"),
                                 QStringLiteral("PENZTARAK"),
                                 QStringLiteral("ARFOLYAM"),
                                 QStringLiteral("SZOVEGTORZS"),
                                 QStringLiteral("UGYFEL"),
                                 QStringLiteral("PENZMOZGASOK"),
                                 QStringLiteral("JOGCIM"),
                                 QStringLiteral("PENZTARPECSETEK"),
                                 QStringLiteral("PENZTARPECSETNAPOK"),
                                 QStringLiteral("PENZTARNYITASOK"),
                                 QStringLiteral("PENZMOZGASNAPLO")};

// A database this build has checked already needs none of the creations, upgrades and indexes
// below, only its tables counted (a lost one is made again by the whole check). Every entry
// would otherwise repeat a dozen catalogue questions and the index statements.
bool checkedByThisBuild(Database& db, int program)
{
    try {
        return program > 0 && MissingTables(db, kCompanyTables).isEmpty() &&
               StoredBuildNumber(db, 0, QStringLiteral("BEALLITASOK")) == program;
    } catch (const DbError&) {
        return false; // the whole check reports what is wrong
    }
}

// Creates the table when it is missing. `created` tells whether it was created now.
bool ensureTable(Database& db, const QString& table, MessageInterface& messages, bool* created = nullptr)
{
    if (created) {
        *created = false;
    }
    if (TableExists(db, table)) {
        return true;
    }
    const bool ok = CreateTable(db, table, messages);
    if (created) {
        *created = ok;
    }
    return ok;
}

bool ensureSchema(Database& db, MessageInterface& messages, const StatusCallback& status, bool seed,
                  const QString& programVersion)
{
    reportStatus(status, QStringLiteral("Céges adatbázis tábláinak ellenőrzése"));
    const int program = BuildNumber(programVersion);
    if (checkedByThisBuild(db, program)) {
        return !seed || seedWhenNoRegister(db, messages, status);
    }
    try {
        EnsureHungarianCollation(db);
    } catch (const DbError&) {
        // Creating the first table that needs it reports the failure.
    }

    if (!ensureTable(db, QStringLiteral("BEALLITASOK"), messages)) {
        return false;
    }

    const int stored = StoredBuildNumber(db, 0, QStringLiteral("BEALLITASOK"));
    const bool upgrade = stored < program;
    if (program < stored) {
        messages.showWarning(
            QStringLiteral(
                "Az adatbázis verziója frissebb, mint a program verziója, ezért a belépés nem lehetséges!\r"
                "Ezt az üzenetet azért kapja, mert már elindította egyszer a friss verziót, de most egy "
                "régebbi verzióval (%1) próbál belépni!\r"
                "Frissítse a programot az új verzióra ezen a gépen és ügyeljen arra, hogy a programot "
                "arról az útvonalról indítsa, ahová a frissítést telepítette!")
                .arg(programVersion));
        return false;
    }

    bool created = false;
    if (!ensureTable(db, QStringLiteral("PENZTARAK"), messages, &created)) {
        return false;
    }
    const bool newBook = created;
    if (!created) {
        if (!ColumnExists(db, QStringLiteral("PENZTARAK"), QStringLiteral("NYITOEGYENLEG"))) {
            reportStatus(status, QStringLiteral("PENZTARAK tábla frissítése"));
            if (!AddOpeningBalanceColumns(db)) {
                messages.showWarning(QStringLiteral(
                    "A PENZTARAK tábla frissítése (NYITOEGYENLEG mező hozzáadása) nem sikerült!"));
                return false;
            }
        }
        if (stored > 0 && stored < 15) {
            reportStatus(status, QStringLiteral("Maximum napi záró egyenleg kikapcsolása"));
            try {
                ClearOldDailyLimit(db);
            } catch (const DbError&) {
                // Only a convenience: a register keeps its old limit.
            }
        }
    }

    if (seed && !seedWhenNoRegister(db, messages, status)) {
        return false;
    }

    for (const char* table : {"ARFOLYAM", "SZOVEGTORZS", "UGYFEL"}) {
        if (!ensureTable(db, QString::fromLatin1(table), messages)) {
            return false;
        }
    }

    if (!ensureTable(db, QStringLiteral("PENZMOZGASOK"), messages, &created)) {
        return false;
    }
    if (!created) {
        if (ColumnPrecision(db, QStringLiteral("PENZMOZGASOK"), QStringLiteral("BIZONYLATSZAM1")) == 20) {
            reportStatus(status, QStringLiteral("PENZMOZGASOK tábla frissítése"));
            if (!WidenDocumentNumbers(db)) {
                messages.showWarning(
                    QStringLiteral("A PENZMOZGASOK tábla frissítése (BIZONYLATSZÁM mezők hosszának "
                                   "változtatása) nem sikerült!"));
                return false;
            }
        }
        if (!ColumnExists(db, QStringLiteral("PENZMOZGASOK"), QStringLiteral("FELHASZNALONEV"))) {
            reportStatus(status, QStringLiteral("PENZMOZGASOK tábla frissítése"));
            if (!AddRecorderColumn(db)) {
                messages.showWarning(QStringLiteral(
                    "A PENZMOZGASOK tábla frissítése (FELHASZNALONEV mező hozzáadása) nem sikerült!"));
                return false;
            }
        }
    }

    if (!ensureTable(db, QStringLiteral("JOGCIM"), messages, &created)) {
        return false;
    }
    if (created && seed) {
        reportStatus(status, QStringLiteral("Jogcímek feltöltése"));
        // All eight titles or none; a company without them still works.
        RunScript(db, SchemaScript(db.engine(), QStringLiteral("jogcim_seed")), true);
    }

    // The seals of closed periods and the record of reopenings; older databases get them here.
    for (const char* table : {"PENZTARPECSETEK", "PENZTARPECSETNAPOK", "PENZTARNYITASOK"}) {
        if (!ensureTable(db, QString::fromLatin1(table), messages)) {
            return false;
        }
    }
    if (!ColumnExists(db, QStringLiteral("PENZTARPECSETEK"), QStringLiteral("SORSZAM"))) {
        reportStatus(status, QStringLiteral("PENZTARPECSETEK tábla frissítése"));
        if (!AddSealSequenceColumns(db)) {
            messages.showWarning(
                QStringLiteral("A PENZTARPECSETEK tábla frissítése (SORSZAM mező hozzáadása) nem sikerült!"));
            return false;
        }
    }
    if (!ColumnExists(db, QStringLiteral("PENZTARAK"), QStringLiteral("LEZARTPECSETNELKUL"))) {
        reportStatus(status, QStringLiteral("PENZTARAK tábla frissítése"));
        if (!AddUnsealedClosingColumn(db)) {
            messages.showWarning(QStringLiteral(
                "A PENZTARAK tábla frissítése (LEZARTPECSETNELKUL mező hozzáadása) nem sikerült!"));
            return false;
        }
    }
    // Data of older builds (also an older backup just restored): their seals get their numbers
    // and reopenings, and a register closed without a seal up to its closing date was closed
    // before closings were sealed. Once only, so that seals removed later are never taken for that.
    if (upgrade && !newBook && stored < kSealRecordsBuild) {
        reportStatus(status, QStringLiteral("Zárási pecsétek frissítése"));
        if (!CompleteOlderSealRecords(db)) {
            messages.showWarning(QStringLiteral("A zárási pecsétek frissítése nem sikerült!"));
            return false;
        }
    }
    // The vouchers' history. Its first row says from when changes are recorded, so that the
    // vouchers of an older database show an empty history that starts there.
    if (!ensureTable(db, QStringLiteral("PENZMOZGASNAPLO"), messages, &created)) {
        return false;
    }
    if (created) {
        db.exec(
            QStringLiteral("insert into PENZMOZGASNAPLO (PENZTARID, IDOPONT, MUVELET) values (0, ?, 'N')"),
            {QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    }

    reportStatus(status, QStringLiteral("Indexállományok ellenőrzése"));
    RunScript(db, SchemaScript(db.engine(), QStringLiteral("company_indexes")), false);

    if (upgrade && !storeBuildNumber(db, program)) {
        messages.showWarning(QStringLiteral("Az adatbázis verziószámának elmentése nem sikerült!"));
        return false;
    }
    return true;
}
} // namespace

bool EnsureCompanySchema(Database& db, MessageInterface& messages, const StatusCallback& status, bool seed,
                         const QString& programVersion)
{
    try {
        return ensureSchema(db, messages, status, seed, programVersion);
    } catch (const DbError& e) {
        messages.showWarning(e.message());
        return false;
    }
}

} // namespace kasszel
