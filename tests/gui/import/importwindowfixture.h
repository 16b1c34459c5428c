#pragma once

#include "../cashbook/cashbookwindowfixture.h"
#include "spreadsheet/sheetcell.h"
#include "spreadsheet/workbookwriter.h"

#include <QDate>
#include <QTemporaryDir>
#include <QVariantList>

namespace kasszel::test {

// A workbook of paid invoices for the import windows: a header row, then one row per entry
// (date, partner, document, amount) in columns A to D.
inline bool WriteInvoices(const QString& path, const QList<QVariantList>& rows)
{
    WorkbookWriter out(path);
    if (!out.start()) {
        return false;
    }
    const QStringList header{QStringLiteral("Kelte"), QStringLiteral("Partner"), QStringLiteral("Számlaszám"),
                             QStringLiteral("Bruttó")};
    for (int c = 0; c < header.size(); ++c) {
        out.text(0, c, header[c]);
    }
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant& v = rows[r][c];
            if (v.typeId() == QMetaType::QDate) {
                out.number(r + 1, c, SerialFromDate(v.toDate()));
            } else if (v.typeId() == QMetaType::QString) {
                out.text(r + 1, c, v.toString());
            } else if (v.isValid()) {
                out.number(r + 1, c, v.toDouble());
            }
        }
    }
    return out.finish();
}

} // namespace kasszel::test
