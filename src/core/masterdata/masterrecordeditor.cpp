/*
 * Implements the table-independent part of MasterRecordEditor: construction, open, save and the
 * generic write. open reads the row by ID and keeps its buildno; save cleans the name, runs the
 * per-kind checks, then compares the stored buildno with the loaded one. It writes the row (an
 * existing register through writeRegisterLocked) and adopts the resulting ID and buildno. Each
 * update raises buildno by one and is guarded by the loaded value, so a change by another user in
 * between makes the save fail.
 */
#include "masterrecordeditor.h"

#include "common/texthelpers.h"
#include "context/runtimecontext.h"
#include "db/inspection.h"
#include "db/rowversion.h"

#include <QSqlQuery>

namespace kasszel {

namespace {
const QString kGone = QStringLiteral("Ezt a tételt egy másik felhasználó törölte a rendszerből!");
const QString kDeletedMeanwhile =
    QStringLiteral("Ezt a tételt egy másik felhasználó kitörölte, így a mentés nem lehetséges!");
const QString kChangedMeanwhile =
    QStringLiteral("A tétel adatait egy másik felhasználó módosította, így a mentés nem lehetséges!");
const QString kSaveFailed =
    QStringLiteral("Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!");
} // namespace

// An empty noun falls back to the table's own noun; today is the current date unless setToday
// overrides it.
MasterRecordEditor::MasterRecordEditor(RuntimeContext& ctx, MasterTable table, qint64 id, const QString& noun)
    : m_ctx(ctx), m_table(table), m_id(id), m_noun(noun.isEmpty() ? MasterTableNoun(table) : noun),
      m_today(QDate::currentDate())
{
}

Database& MasterRecordEditor::db() const
{
    return *m_ctx.companyDb;
}

QVariant MasterRecordEditor::defaultMark(bool on)
{
    // Off is a null string variant, so the column becomes NULL rather than empty text.
    return on ? QVariant(QStringLiteral("T")) : QVariant(QMetaType::fromType<QString>());
}

void MasterRecordEditor::setRatePreset(const QDate& date, const QString& currency, double rate)
{
    m_hasPreset = true;
    m_presetDate = date;
    m_presetCurrency = currency;
    m_presetRate = rate;
}

QString MasterRecordEditor::caption() const
{
    // A positive ID means editing; 0 or below means a new record.
    return m_id > 0 ? m_noun + QStringLiteral(" módosítása")
                    : QStringLiteral("Új ") + m_noun + QStringLiteral(" rögzítése");
}

bool MasterRecordEditor::open()
{
    // The currency list is loaded first even for an existing rate; without it the window closes.
    if (m_table == MasterTable::Rates && !loadCurrencies()) {
        return false;
    }
    if (m_id > 0) {
        QSqlQuery q =
            db().exec(QStringLiteral("select * from %1 where id=?").arg(MasterTableName(m_table)), {m_id});
        if (!q.next()) {
            m_ctx.messages->showWarning(kGone);
            return false;
        }
        // The version that save compares against and builds the next buildno from.
        m_loadedBuildNo = q.value(QStringLiteral("buildno")).toInt();
        m_fields.isDefault =
            q.value(QStringLiteral("alapertelmezett")).toString().trimmed() == QLatin1String("T");
        if (IsNameTable(m_table)) {
            loadName(q);
        } else if (m_table == MasterTable::Rates) {
            loadRate(q);
        } else {
            loadRegister(q);
        }
    } else if (m_table == MasterTable::Rates) {
        newRate();
    } else if (m_table == MasterTable::Registers) {
        newRegister();
    }
    // Run after both loading and the defaults of a new register, so the currency's rules always
    // apply to what the window shows.
    if (m_table == MasterTable::Registers) {
        applyCurrencyRules();
    }
    return true;
}

QString MasterRecordEditor::inputProblem() const
{
    return IsNameTable(m_table)            ? nameInputProblem()
           : m_table == MasterTable::Rates ? rateInputProblem()
                                           : registerInputProblem();
}

MasterRecordEditor::SaveOutcome MasterRecordEditor::refuse(const QString& message, Field focus)
{
    m_ctx.messages->showWarning(message);
    return SaveOutcome{false, focus, message, 0};
}

bool MasterRecordEditor::nameExists() const
{
    return CountRows(db(), QStringLiteral("id"), MasterTableName(m_table),
                     QStringLiteral("id<>? and megnevezes=?"), {m_id, m_fields.name}) > 0;
}

MasterRecordEditor::SaveOutcome MasterRecordEditor::save()
{
    // The name is cleaned before the checks, so the duplicate test sees the text that will be
    // stored.
    m_fields.name = CleanStoredText(m_fields.name);
    if (m_table == MasterTable::Registers) {
        tidyRegister();
    }
    std::optional<SaveOutcome> refused;
    try {
        refused = IsNameTable(m_table)            ? checkName()
                  : m_table == MasterTable::Rates ? checkRate()
                                                  : checkRegister();
    } catch (const DbError&) {
        // A database error during the checks gives the general failure with no field to focus.
        return refuse(kSaveFailed, Field::None);
    }
    if (refused) {
        return *refused;
    }
    int buildNo = 0;
    qint64 id = 0;
    try {
        if (m_id > 0) {
            // The version is checked before writing; a deleted or already changed row is refused
            // with its own message.
            switch (CheckRowVersion(db(), MasterTableName(m_table), m_id, m_loadedBuildNo)) {
            case RowVersionResult::Gone:
                return refuse(kDeletedMeanwhile, Field::None);
            case RowVersionResult::Changed:
                return refuse(kChangedMeanwhile, Field::None);
            case RowVersionResult::Ok:
                break;
            }
            // E.g. a row loaded with buildno 4 is written with 5; a new row keeps 0.
            buildNo = m_loadedBuildNo + 1;
        }
        if (m_table == MasterTable::Registers && m_id > 0) {
            if (std::optional<SaveOutcome> lockedMeanwhile = writeRegisterLocked(buildNo, id)) {
                return *lockedMeanwhile;
            }
        } else {
            // The transaction is committed only when write returned an ID.
            Transaction tx(db());
            id = write(buildNo);
            if (id != 0) {
                tx.commit();
            }
        }
    } catch (const DbError& e) {
        // A DbError that carries its own message shows that message; otherwise the general
        // failure.
        return refuse(e.hasOwnMessage() ? e.message() : kSaveFailed, Field::None);
    }
    if (id == 0) {
        // An ID of 0 means the guarded update matched no row, so another user changed it after the
        // version check.
        return refuse(kChangedMeanwhile, Field::None);
    }
    // Adopting the ID and buildno lets a second save update the same row: after an insert, the
    // next save writes buildno 1.
    m_id = id;
    m_loadedBuildNo = buildNo;
    return SaveOutcome{true, Field::None, QString(), m_id};
}

qint64 MasterRecordEditor::write(int buildNo)
{
    const MasterRecordFields& f = m_fields;
    const QString table = MasterTableName(m_table);
    const Columns written = IsNameTable(m_table)            ? nameColumns()
                            : m_table == MasterTable::Rates ? rateColumns()
                                                            : registerColumns();
    QStringList columns;
    QVariantList values;
    for (const auto& [column, value] : written) {
        columns << column;
        values << value;
    }
    qint64 id = m_id;
    if (id > 0) {
        columns << QStringLiteral("buildno");
        // Values follow the SQL's placeholders: the columns, the new buildno, then the ID and the
        // loaded buildno. E.g. name and type give "update <table> set
        // megnevezes=?,tipus=?,buildno=? where id=? and buildno=?" with name, type, 5, ID, 4.
        values << buildNo << id << buildNo - 1;
        if (db().execAffected(QStringLiteral("update %1 set %2=? where id=? and buildno=?")
                                  .arg(table, columns.join(QStringLiteral("=?,"))),
                              values) != 1) {
            // Any affected count other than exactly 1 is reported as a change meanwhile.
            return 0;
        }
    } else {
        id = db().insertReturningId(
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(table, columns.join(QLatin1Char(',')),
                     QStringLiteral("?,").repeated(int(columns.size()) - 1) + QLatin1Char('?')),
            values);
    }
    // Rates are excluded from the default mark.
    if (f.isDefault && m_table != MasterTable::Rates) {
        // One default per table, or per offer group of names.
        QString sql = QStringLiteral("update %1 set alapertelmezett=null where id<>?").arg(table);
        QVariantList params{id};
        // A name marked default for 'B' clears the mark of the other 'B' and 'M' rows but leaves a
        // 'K' default alone; an 'M' default clears every other row.
        if (IsNameTable(m_table) && f.offer != QLatin1Char('M')) {
            sql += QStringLiteral(" and (tipus=? or tipus='M')");
            params << QString(f.offer);
        }
        db().exec(sql, params);
    }
    return id;
}

} // namespace kasszel
