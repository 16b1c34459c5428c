/*
 * Saves and restores a table view's column order and widths under a settings key. Columns are
 * matched by the field name in their header data, not by column number. Widths are stored as
 * multiples of the grid font's "0" width, without the cell padding, so they convert back to pixels
 * under another font. ApplyGridFont sets the header and cell fonts and the default row height for
 * a font size.
 */
#include "gridpersistence.h"

#include "common/gridlayout.h"
#include "fieldrole.h"
#include "settings/settingkeys.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

namespace kasszel {

namespace {
// Padding of a cell around its text, in pixels; kept out of the stored character count.
constexpr int kCellPadding = 8;

int charWidth(const QTableView& view)
{
    return qMax(1, QFontMetrics(view.font()).horizontalAdvance(QLatin1Char('0')));
}

QString fieldOf(const QTableView& view, int logical)
{
    return view.model()->headerData(logical, Qt::Horizontal, kFieldNameRole).toString();
}
} // namespace

void SaveGridLayout(const QTableView& view, const QString& key, SettingsStore& settings)
{
    if (!view.model()) {
        return;
    }
    const QHeaderView* header = view.horizontalHeader();
    QList<GridColumnLayout> columns;
    for (const int logical : ShownColumns(view)) {
        const int chars =
            qMax(1, qRound(double(header->sectionSize(logical) - kCellPadding) / charWidth(view)));
        columns.append({fieldOf(view, logical), chars});
    }
    settings.WriteSetting(SettingScope::User, settingkeys::kGridLayouts, key, FormatGridLayout(columns));
}

QList<int> ShownColumns(const QTableView& view)
{
    const QHeaderView* header = view.horizontalHeader();
    QList<int> shown;
    // Walking the visual positions and mapping each one to its logical index yields the columns in
    // on-screen order.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical)) {
            shown << logical;
        }
    }
    return shown;
}

QString RestoreGridLayout(QTableView& view, const QString& key, const SettingsStore& settings)
{
    const QString stored = settings.ReadSetting(SettingScope::User, settingkeys::kGridLayouts, key);
    if (!view.model() || stored.isEmpty()) {
        return stored;
    }
    QHeaderView* header = view.horizontalHeader();
    QStringList fields;
    for (int logical = 0; logical < header->count(); ++logical) {
        fields << fieldOf(view, logical);
    }
    for (const GridColumnPlacement& p : PlanGridLayout(stored, fields)) {
        const int logical = int(fields.indexOf(p.field));
        // A position past the last column is clamped to it, and the section is moved from wherever
        // it sits now.
        const int to = qMin(p.position, header->count() - 1);
        header->moveSection(header->visualIndex(logical), to);
        if (p.widthChars) {
            header->resizeSection(logical, *p.widthChars * charWidth(view) + kCellPadding);
        }
    }
    return stored;
}

void ApplyGridFont(QTableView& view, int gridFontSize)
{
    const GridFonts fonts = GridFontFor(gridFontSize);
    QFont title(fonts.titleFace, fonts.titleSize);
    title.setBold(false);
    view.horizontalHeader()->setFont(title);
    QFont grid(fonts.gridFace, fonts.gridSize);
    view.setFont(grid);
    const int defaultRow = QFontMetrics(grid).height() + 6;
    view.verticalHeader()->setMinimumSectionSize(1);
    // The percentage scales the font height plus 6 pixels; for example, 20 pixels at 90 percent
    // gives 18. A minimum section size of 1 lets the default shrink that far.
    view.verticalHeader()->setDefaultSectionSize(defaultRow * fonts.rowHeightPercent / 100);
}

} // namespace kasszel
