#pragma once

#include "spreadsheet/sheetreader.h"

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QVariant>

namespace kasszel::test {

// A worksheet held in memory, for import tests that need no file: cells by their names.
// A QString value is a text cell, a number a number cell, a QDate a date cell, and
// `errorCell()` an error value.
class MemorySheet : public SheetReader {
  public:
    static QVariant errorCell() { return QString(QStringLiteral("#HIBA") + QChar(1)); }

    void set(const QString& name, const QVariant& value) { m_cells.insert(name.toUpper(), value); }

    SheetCell cell(int column, int row) const override
    {
        const QVariant v = m_cells.value(ColumnLetters(column) + QString::number(row));
        if (!v.isValid()) {
            return SheetCell();
        }
        if (v.typeId() == QMetaType::QDate) {
            return SheetCell::fromNumber(SerialFromDate(v.toDate()), true);
        }
        if (v.typeId() == QMetaType::QString) {
            if (v.toString().endsWith(QChar(1))) {
                SheetCell error;
                error.kind = SheetCell::Kind::Error;
                return error;
            }
            return SheetCell::fromText(v.toString());
        }
        return SheetCell::fromNumber(v.toDouble());
    }
    int lastRow() const override
    {
        int last = 0;
        for (auto it = m_cells.begin(); it != m_cells.end(); ++it) {
            QString digits = it.key();
            digits.remove(QRegularExpression(QStringLiteral("^[A-Z]+")));
            last = qMax(last, digits.toInt());
        }
        return last;
    }

  private:
    QHash<QString, QVariant> m_cells;
};

} // namespace kasszel::test
