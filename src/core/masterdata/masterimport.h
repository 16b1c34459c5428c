#pragma once

#include "common/statuscallback.h"
#include "masterdata/mastertable.h"
#include "settings/settingkeys.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace kasszel {

class Database;
class MessageInterface;
class SettingsStore;
class SheetReader;

// What the master data import's first two steps chose.
struct MasterImportOptions {
    QString file;
    int firstRow = 2;
    int lastRow = 2;
    QString column;     // the letters of the names' column
    int offerPlace = 0; // 0 both ("M"), 1 receipts ("B"), 2 payments ("K")
};

// The import's name of a name table: "Ugyfel", "Jogcim", "Szovegtorzs" (settings section
// "Törzsimport " + it).
QString MasterImportTableName(MasterTable table);
// "Partnerek beemelése Excel-ből", "Jogcímek ...", "Szövegtörzs ...".
QString MasterImportCaption(MasterTable table);
// "Partner neve:", "Jogcím neve:", "Megnevezés:" and the preview column's title.
QString MasterImportColumnLabel(MasterTable table);
QString MasterImportPreviewTitle(MasterTable table);
// The offer places in the combo's order.
const QStringList& MasterImportOfferPlaces();
QChar MasterImportOfferType(int offerPlace);

MasterImportOptions ReadMasterImportOptions(const SettingsStore& settings, MasterTable table);
void WriteMasterImportFileStep(SettingsStore& settings, MasterTable table, const MasterImportOptions& o);
void WriteMasterImportColumnStep(SettingsStore& settings, MasterTable table, const MasterImportOptions& o);

// The import of names from one column of a workbook into UGYFEL, JOGCIM or SZOVEGTORZS.
// Names already stored are left alone (their offer place and default mark too); the new ones
// are written in one transaction.
class MasterImport {
  public:
    MasterImport(Database& db, MasterTable table);

    // Step 3: reads the column's rows into the staged names (in Hungarian order) and the
    // log. False with the warning in `error` when the workbook cannot be read.
    bool read(const MasterImportOptions& o, const StatusCallback& progress, QString* error);
    void read(const SheetReader& sheet, const MasterImportOptions& o, const StatusCallback& progress);
    const QStringList& staged() const { return m_staged; }
    QChar stagedType() const { return m_type; }
    const QStringList& log() const { return m_log; }

    // Step 4: asks, then stores; the messages come after the transaction ended.
    bool store(MessageInterface& messages, const StatusCallback& progress);
    // Stores without asking (the command-line tool); empty when done, else the warning.
    QString storeConfirmed(const StatusCallback& progress);
    int storedCount() const { return m_storedCount; }

  private:
    Database& m_db;
    MasterTable m_table;
    QStringList m_staged;
    QChar m_type = QLatin1Char('M');
    QStringList m_log;
    int m_storedCount = 0;
};

namespace masterimportmessages {
inline const QString confirm =
    QStringLiteral("Biztos benne, hogy a táblázatban szereplő adatokat szeretné beemelni a nyilvántartásba?\r"
                   "(Figyelem: A művelet nem visszavonható!)");
} // namespace masterimportmessages

} // namespace kasszel
