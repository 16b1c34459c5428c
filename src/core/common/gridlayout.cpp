/*
 * Stores and restores a grid's column order and widths as "FIELD&width|" text and picks the grid's
 * fonts and row height from the font size setting. FormatGridLayout writes the text that
 * PlanGridLayout later reads back against the fields the grid currently has.
 */
#include "gridlayout.h"

#include <algorithm>

namespace kasszel {

QString FormatGridLayout(const QList<GridColumnLayout>& columns)
{
    QString out;
    for (const GridColumnLayout& c : columns) {
        out += c.field + QLatin1Char('&') + QString::number(c.widthChars) + QLatin1Char('|');
    }
    return out;
}

QList<GridColumnPlacement> PlanGridLayout(const QString& stored, const QStringList& fieldsOfGrid)
{
    QList<GridColumnPlacement> plan;
    // SkipEmptyParts drops the empty piece after the final "|" and any "||", so those do not count
    // as positions.
    const QStringList entries = stored.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (int n = 0; n < entries.size(); ++n) {
        const QString& entry = entries[n];
        const int amp = entry.indexOf(QLatin1Char('&'));
        const QString field = amp < 0 ? entry : entry.left(amp);
        // Field names compare as the database does: without regard to letter case.
        const auto known = std::find_if(fieldsOfGrid.cbegin(), fieldsOfGrid.cend(), [&](const QString& f) {
            return f.compare(field, Qt::CaseInsensitive) == 0;
        });
        if (known == fieldsOfGrid.cend()) {
            continue;
        }
        GridColumnPlacement p;
        p.field = *known;
        // The position counts unknown fields too: "NEV&20|OLD&5|KOD&x|" with fields Nev and Kod
        // gives Nev at 0 width 20, Kod at 2 with no width.
        p.position = n;
        if (amp >= 0) {
            bool ok = false;
            const int w = entry.mid(amp + 1).toInt(&ok);
            if (ok && w > 0) {
                p.widthChars = w;
            }
        }
        plan.append(p);
    }
    return plan;
}

GridFonts GridFontFor(int gridFontSize)
{
    GridFonts s;
    s.titleFace = QStringLiteral("Arial");
    s.gridSize = gridFontSize;
    if (gridFontSize > 8) {
        // Above 8 points both fonts are Arial at the same size; at 8 or below the grid uses Tahoma
        // with the title one point larger.
        s.gridFace = s.titleFace;
        s.titleSize = gridFontSize;
    } else {
        s.gridFace = QStringLiteral("Tahoma");
        s.titleSize = gridFontSize + 1;
    }
    // Size 8 or less gives 120%, size 9 gives 110%, larger sizes 100%.
    s.rowHeightPercent = gridFontSize <= 8 ? 120 : (gridFontSize == 9 ? 110 : 100);
    return s;
}

} // namespace kasszel
