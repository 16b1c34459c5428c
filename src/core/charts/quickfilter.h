#pragma once

#include "charts/chartdata.h"
#include "charts/chartsettings.h"

#include <QString>
#include <QStringList>

namespace kasszel {

class Database;

// The quick filter ("Villámszűrés") of the chart window: one name of the partners, titles or
// texts, kept in step with the filter dialog's criterion of the same kind.

// The label before the list: "Partner neve:", "Jogcím:", "Szöveg:".
QString QuickFilterLabel(QuickFilterType type);
// The menu item choosing the type: "Partner neve szerint", "Jogcím szerint", "Szöveg szerint".
QString QuickFilterMenuCaption(QuickFilterType type);

// The names offered, in the list's order: titles and texts of receipts leave out the payment
// ones and the other way round.
QStringList QuickFilterNames(Database& db, QuickFilterType type, ChartKind kind);

// Before each build: a chosen name filters its criterion exactly, none clears it.
void ApplyQuickFilter(ChartFilter& filter, QuickFilterType type, const QString& name);

// After the filter dialog: the name its criterion picks exactly when the list holds it (in
// any letter case; the list's spelling is returned), otherwise none (empty).
QString QuickFilterChoice(const ChartFilter& filter, QuickFilterType type, const QStringList& names);

} // namespace kasszel
