#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kasszel {

// One visible column of a grid as remembered under "GridParameter": its field name and its
// display width in characters.
struct GridColumnLayout {
    QString field;
    int widthChars = 0;
};

// "FIELD&width|" per visible column, in display order.
QString FormatGridLayout(const QList<GridColumnLayout>& columns);

// Where a remembered column goes: the n-th stored entry (all entries counted, also those
// naming a field the grid no longer has) moves its field to position n; a bad width is left
// out and the column keeps its current width.
struct GridColumnPlacement {
    QString field;
    int position = 0;
    std::optional<int> widthChars;
};
QList<GridColumnPlacement> PlanGridLayout(const QString& stored, const QStringList& fieldsOfGrid);

// Fonts and row height of a data grid for the "Táblázat betűméret" setting.
struct GridFonts {
    QString titleFace;
    int titleSize = 0;
    QString gridFace;
    int gridSize = 0;
    int rowHeightPercent = 100; // of the grid font's default row height
};
GridFonts GridFontFor(int gridFontSize);

} // namespace kasszel
