#pragma once

#include <QList>
#include <QString>

class QTableView;

namespace kasszel {

class SettingsStore;

// Column order and widths of a grid under "GridParameter"/key. Widths are kept in characters
// of the grid font so that a layout survives a change of the font size.
void SaveGridLayout(const QTableView& view, const QString& key, SettingsStore& settings);
QString RestoreGridLayout(QTableView& view, const QString& key, const SettingsStore& settings);

// The model columns the grid shows, in the order the user sees them (moved columns where
// they were moved to, hidden ones left out): what an export of the grid writes.
QList<int> ShownColumns(const QTableView& view);

// Fonts and row height of a data grid for the "Táblázat betűméret" size.
void ApplyGridFont(QTableView& view, int gridFontSize);

} // namespace kasszel
