/*
 * Decides whether an embedded company file is worth compacting, and compacts it. WorthOptimising
 * measures the file's unused room. OptimisationQuestions gives the two questions asked first. Once
 * the backup permission check passes, OptimiseCompanyFile closes the current company's connection
 * if it is the named one, checkpoints and vacuums the file, then opens that connection again.
 */
#include "fileoptimisation.h"

#include "backupactions.h"

#include "companies/companydatabases.h"
#include "db/databasenames.h"

#include <QFileInfo>

namespace kasszel {

namespace {
// 300 MiB, that is 314 572 800 bytes.
constexpr qint64 kOptimiseAboveBytes = qint64(300) * 1024 * 1024;

QString filePath(const RuntimeContext& ctx, const QString& databaseName)
{
    return DatabaseFilePath(ctx.dataSource.dataFolder, databaseName);
}
} // namespace

bool WorthOptimising(const RuntimeContext& ctx, const QString& databaseName)
{
    if (!ctx.dataSource.isEmbedded()) {
        return false;
    }
    const QString path = filePath(ctx, databaseName);
    // The write-ahead log's whole size counts as unused room; a missing log gives 0.
    qint64 spare = QFileInfo(path + QStringLiteral("-wal")).size();
    try {
        auto db = Database::openSqlite(path, false);
        // Free pages times page size: for example, 10 000 free pages of 4096 bytes add 40 960 000
        // bytes.
        spare += db->scalar(QStringLiteral("pragma freelist_count")).toLongLong() *
                 db->scalar(QStringLiteral("pragma page_size")).toLongLong();
    } catch (const DbError&) {
        // A file that cannot be opened or read is not offered.
        return false;
    }
    return spare > kOptimiseAboveBytes;
}

QList<Question> OptimisationQuestions()
{
    Question offer;
    offer.text = QStringLiteral("Figyelem! A naplófájl mérete meghaladta a 300 MB-ot! Az optimalizálás "
                                "csupán pár másodperc, hatására a következő adatmentés ideje jelentősen "
                                "csökkenthető!\rSzeretné most elindítani az optimalizálást?");
    Question alone;
    alone.text = QStringLiteral("Hálózatos használat esetén minden felhasználó lépjen ki a programból!\r"
                                "Biztosan minden felhasználó kilépett a programból?");
    alone.warningOnNo = QStringLiteral("A naplófájl optimalizálását Ön megszakította! A következő "
                                       "alkalommal ismét lehetősége lesz az optimalizálásra!");
    return {offer, alone};
}

ActionAnswer OptimiseCompanyFile(RuntimeContext& ctx, const QString& databaseName)
{
    if (const ActionAnswer allowed = CheckBackup(ctx); !allowed) {
        return allowed;
    }
    if (!ctx.dataSource.isEmbedded()) {
        // A server database is never compacted here.
        return ActionAnswer::refused(QString());
    }
    // The current company's own connection must not hold the file meanwhile; it is opened
    // again whether the compaction worked or not.
    const bool current = ctx.companyDb && ctx.companyDb->name() == databaseName;
    if (current) {
        ctx.companyDb.reset();
    }
    bool compacted = true;
    try {
        auto db = Database::openSqlite(filePath(ctx, databaseName), false);
        // The checkpoint copies the log into the database and empties it before vacuum rebuilds
        // the file without its free pages.
        db->exec(QStringLiteral("pragma wal_checkpoint(truncate)"));
        db->exec(QStringLiteral("vacuum"));
    } catch (const DbError&) {
        compacted = false;
    }
    if (current) {
        ctx.companyDb = DataSourceCompanyDatabases(ctx).open(databaseName);
    }
    return compacted ? ActionAnswer::done() : ActionAnswer::refused(QString());
}

} // namespace kasszel
