/*
 * Imports names from one column of a workbook into a name table in three phases. The settings
 * helpers keep the choices of the first two wizard steps under a per-table user section. `read`
 * walks the chosen rows and tidies each cell, shortening it when too long. It drops empty names
 * and names the collator finds equal, keeps the rest in collator order in `m_staged`, and logs
 * every skipped or shortened cell. `store` asks first, then `storeConfirmed` writes the staged
 * names not yet in the table in one transaction, each insert under its own savepoint. A new `read`
 * discards the previous staging and log.
 */
#include "masterimport.h"

#include "common/hungariancollator.h"
#include "common/messages.h"
#include "common/texthelpers.h"
#include "db/database.h"
#include "settings/settingsstore.h"
#include "spreadsheet/importfile.h"
#include "spreadsheet/sheetreader.h"

#include <algorithm>

namespace kasszel {

namespace {
// Builds a user-scope key in the section "Törzsimport " plus the table's import name, e.g.
// "Törzsimport Jogcim" for titles; `def` is what a read returns when the key is missing.
SettingKey key(MasterTable table, const QString& name, const QString& def = QString())
{
    return SettingKey{SettingScope::User, QStringLiteral("Törzsimport ") + MasterImportTableName(table), name,
                      def};
}

} // namespace

QString MasterImportTableName(MasterTable table)
{
    switch (table) {
    case MasterTable::Titles:
        return QStringLiteral("Jogcim");
    case MasterTable::Texts:
        return QStringLiteral("Szovegtorzs");
    // Partners and any other table share the "Ugyfel" name, so they also share one settings
    // section.
    default:
        return QStringLiteral("Ugyfel");
    }
}

QString MasterImportCaption(MasterTable table)
{
    switch (table) {
    case MasterTable::Titles:
        return QStringLiteral("Jogcímek beemelése Excel-ből");
    case MasterTable::Texts:
        return QStringLiteral("Szövegtörzs beemelése Excel-ből");
    default:
        return QStringLiteral("Partnerek beemelése Excel-ből");
    }
}

QString MasterImportColumnLabel(MasterTable table)
{
    // The column label is the preview title with a colon, e.g. "Jogcím neve:" for titles.
    return MasterImportPreviewTitle(table) + QLatin1Char(':');
}

QString MasterImportPreviewTitle(MasterTable table)
{
    switch (table) {
    case MasterTable::Titles:
        return QStringLiteral("Jogcím neve");
    case MasterTable::Texts:
        return QStringLiteral("Megnevezés");
    default:
        return QStringLiteral("Partner neve");
    }
}

const QStringList& MasterImportOfferPlaces()
{
    // The index in this list is the stored offer place and the argument of MasterImportOfferType,
    // so the order must not change.
    static const QStringList places{QStringLiteral("Bevétel és kiadás esetén is látható"),
                                    QStringLiteral("Csak bevétel esetén látható"),
                                    QStringLiteral("Csak kiadás esetén látható")};
    return places;
}

QChar MasterImportOfferType(int offerPlace)
{
    // Maps 1 to 'B' and 2 to 'K'; 0 and any other value give 'M'.
    switch (offerPlace) {
    case 1:
        return QLatin1Char('B');
    case 2:
        return QLatin1Char('K');
    default:
        return QLatin1Char('M');
    }
}

MasterImportOptions ReadMasterImportOptions(const SettingsStore& settings, MasterTable table)
{
    MasterImportOptions o;
    o.file = settings.read(key(table, QStringLiteral("XLSutvonal-file")));
    // Both row bounds read "2" when the key is missing.
    o.firstRow = ImportRowNumber(settings.read(key(table, QStringLiteral("Indulosor"), QStringLiteral("2"))));
    o.lastRow = ImportRowNumber(settings.read(key(table, QStringLiteral("Zarosor"), QStringLiteral("2"))));
    o.column = ImportColumnChoice(settings.read(key(table, QStringLiteral("OszlopNev"))));
    bool ok = false;
    const int place =
        settings.read(key(table, QStringLiteral("Felajanlastipus"), QStringLiteral("0"))).toInt(&ok);
    // A non-number or a value outside 0..2 (e.g. "5" or "x") falls back to 0, so the offer place
    // is always a valid index of MasterImportOfferPlaces.
    o.offerPlace = ok && place >= 0 && place <= 2 ? place : 0;
    return o;
}

// The options are saved per wizard step: file and row range here, column and offer place in the
// next function, each touching only its own keys.
void WriteMasterImportFileStep(SettingsStore& settings, MasterTable table, const MasterImportOptions& o)
{
    settings.write(key(table, QStringLiteral("XLSutvonal-file")), o.file);
    settings.write(key(table, QStringLiteral("Indulosor")), QString::number(o.firstRow));
    settings.write(key(table, QStringLiteral("Zarosor")), QString::number(o.lastRow));
}

void WriteMasterImportColumnStep(SettingsStore& settings, MasterTable table, const MasterImportOptions& o)
{
    settings.write(key(table, QStringLiteral("OszlopNev")), o.column);
    settings.write(key(table, QStringLiteral("Felajanlastipus")), QString::number(o.offerPlace));
}

MasterImport::MasterImport(Database& db, MasterTable table) : m_db(db), m_table(table) {}

bool MasterImport::read(const MasterImportOptions& o, const StatusCallback& progress, QString* error)
{
    // Cleared before opening, so a workbook that cannot be opened leaves no staging from an
    // earlier read.
    m_staged.clear();
    m_log.clear();
    const std::unique_ptr<SheetReader> sheet = SheetReader::open(o.file, error);
    if (!sheet) {
        return false;
    }
    read(*sheet, o, progress);
    return true;
}

void MasterImport::read(const SheetReader& sheet, const MasterImportOptions& o,
                        const StatusCallback& progress)
{
    m_staged.clear();
    m_log.clear();
    // The TIPUS is fixed here, so every name of this read is later inserted with the same offer
    // type.
    m_type = MasterImportOfferType(o.offerPlace);
    const int size = MasterNameLength(m_table);
    // The loop walks rows.first..rows.last. Rows of the requested range beyond the sheet are
    // reported once after the loop instead of per row.
    const ImportRows rows = ImportRowsOf(o.firstRow, o.lastRow, sheet.lastRow());
    const qint64 total = rows.count();
    QCollator& collator = HungarianCollator();
    // Names staged so far in Hungarian order, for the case-insensitive duplicate test.
    QStringList sorted;
    const auto less = [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; };
    for (qint64 row = rows.first; row <= rows.last; ++row) {
        // The step counts from the first requested row: with firstRow 2, row 5 is step 4 of
        // `total`.
        reportStatus(progress, ImportProgressText(QStringLiteral("Sorok beolvasása folyamatban"),
                                                  row - o.firstRow + 1, total));
        const QString cell = o.column + QString::number(row);
        const std::optional<QString> read = sheet.cell(o.column, int(row)).toText();
        // A cell without text gives an empty name. Line breaks become spaces before trimming, so a
        // multi-line cell yields a one-line name.
        const QString text = read ? LinesToSpaces(*read).trimmed() : QString();
        // A too long name is logged but kept shortened: with a limit of 50, a 60-character text is
        // staged as its first 50 characters.
        if (text.size() > size) {
            m_log << QStringLiteral("Csonkított cella (") + cell + QStringLiteral("): ") +
                         QString::number(size) + QStringLiteral(" betűnél hosszabb megnevezés!");
        }
        const QString name = text.left(size);
        if (name.isEmpty()) {
            m_log << QStringLiteral("Hibás cella (") + cell +
                         QStringLiteral("): hiányzó/érvénytelen megnevezés!");
            // A name is required: the row cannot be kept.
            m_log << QStringLiteral("A táblázat ") + QString::number(row) +
                         QStringLiteral(". sora hiba miatt kihagyva!");
            continue;
        }
        // Duplicates are tested after shortening, so two texts that differ only past the limit
        // collide. `sorted` stays in collator order because each name is inserted at its lower
        // bound.
        const auto at = std::lower_bound(sorted.begin(), sorted.end(), name, less);
        // An equal name at the lower bound means it was staged from an earlier row; the first
        // occurrence wins and this row is skipped.
        if (at != sorted.end() && collator.compare(*at, name) == 0) {
            m_log << QStringLiteral("Kihagyott cella (") + cell +
                         QStringLiteral("): a tartományban duplán szereplő megnevezés!");
            continue;
        }
        sorted.insert(at, name);
    }
    if (rows.hasEmptyTail()) {
        m_log << importmessages::emptyRows(rows.emptyFrom, rows.emptyTo);
    }
    // The staging is replaced only once the whole range is read.
    m_staged = sorted;
    reportStatus(progress, importmessages::readingDone.arg(total));
}

bool MasterImport::store(MessageInterface& messages, const StatusCallback& progress)
{
    // With nothing staged, only the warning is shown and no question is asked.
    if (m_staged.isEmpty()) {
        messages.showWarning(importmessages::nothingToImport);
        return false;
    }
    // "No" is the default answer of the question; declining returns false without writing or
    // messages.
    if (!messages.askYes(masterimportmessages::confirm, captions::question, MessageInterface::Answer::No)) {
        return false;
    }
    // The outcome is shown only after storeConfirmed returned, so no message box waits while the
    // transaction is open.
    const QString failure = storeConfirmed(progress);
    if (!failure.isEmpty()) {
        messages.showWarning(failure);
        return false;
    }
    messages.showInfo(importmessages::importDone);
    return true;
}

QString MasterImport::storeConfirmed(const StatusCallback& progress)
{
    // Reset first, so an empty or failed run reports 0 stored names.
    m_storedCount = 0;
    if (m_staged.isEmpty()) {
        return importmessages::nothingToImport;
    }
    // Only the table name goes into the SQL text; names and types are bound as parameters.
    const QString table = MasterTableName(m_table).toLower();
    int stored = 0;
    try {
        // Any DbError outside the per-row savepoint (the count query, the savepoint statements,
        // the commit) ends the whole import with importFailed and leaves the stored count at 0.
        Transaction tx(m_db, Database::TxMode::Immediate);
        const qsizetype n = m_staged.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QString& name = m_staged[i];
            reportStatus(progress,
                         ImportProgressText(QStringLiteral("Új adatok rögzítése folyamatban"), i + 1, n));
            // The table compares names as the program does: case-insensitively.
            if (m_db.scalar(QStringLiteral("select count(id) from ") + table +
                                QStringLiteral(" where megnevezes=?"),
                            {name})
                    .toInt() > 0) {
                // An existing name is skipped without counting; its type and default mark stay as
                // they were.
                continue;
            }
            // A row that cannot be written is left out; the others go on (a savepoint keeps
            // the transaction usable after the failed statement).
            m_db.exec(QStringLiteral("savepoint import_row"));
            try {
                m_db.exec(QStringLiteral("insert into ") + table +
                              QStringLiteral(" (buildno,megnevezes,tipus) values (0,?,?)"),
                          {name, QString(m_type)});
                m_db.exec(QStringLiteral("release savepoint import_row"));
                // Counts only rows actually inserted: 10 staged, 3 already present and 1 failing
                // insert give 6.
                ++stored;
            } catch (const DbError&) {
                m_db.exec(QStringLiteral("rollback to savepoint import_row"));
                m_db.exec(QStringLiteral("release savepoint import_row"));
            }
        }
        tx.commit();
    } catch (const DbError&) {
        return importmessages::importFailed;
    }
    // The count is published only after the commit succeeded.
    m_storedCount = stored;
    return QString();
}

} // namespace kasszel
