#pragma once

#include <QString>

class QTableView;

namespace kasszel {

class SettingsStore;

// Column order and widths of a grid under "GridParameter"/key. Widths are kept in characters
// of the grid font so that a layout survives a change of the font size.
void SaveGridLayout(const QTableView& view, const QString& key, SettingsStore& settings);
QString RestoreGridLayout(QTableView& view, const QString& key, const SettingsStore& settings);

// Fonts and row height of a data grid for the "Táblázat betűméret" size.
void ApplyGridFont(QTableView& view, int gridFontSize);

} // namespace kasszel
