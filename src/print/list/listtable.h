#pragma once

#include "listprint.h"
#include "print/report/report.h"

#include <QDateTime>
#include <QList>
#include <QMarginsF>
#include <QString>
#include <QStringList>

namespace kasszel {

// The options of a printed table as its print dialog and the settings give them.
struct ListPrintOptions {
    bool showDate = true; // "Lista dátumának megjelenítése"
    bool rules = false;   // "Sor segéd rácsozás": a line under every row
    bool shading = true;  // "Sor segéd satírozás": every second row of a page shaded
    QDateTime printedAt;
    ListPrintHeader header; // the company's two lines, the list font and the shading colour
    QMarginsF margins{10, 10, 10, 10};
};

// One column: its title, its share of the line's width and its alignment.
struct ListReportColumn {
    QString role;
    QString title;
    double weight = 1;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// A table printout on A4 portrait: a title band (the company lines, the print date, title,
// centred lines, the filter), the column titles on top of every page, one band per row and a
// summary band of texts placed under columns; "page/pages oldal" at the bottom of each page.
struct ListReportContent {
    QString documentName;
    QString title;
    QStringList centredLines;
    QStringList filterLines; // empty when the list is not filtered
    QList<ListReportColumn> columns;
    QList<QStringList> rows; // one text per column
    // Summary texts by column; an empty list leaves the summary band out.
    QList<std::pair<int, QString>> summary;
    bool summaryLine = true;
    bool footerLine = false; // a line above the page numbers
};

ReportDocument BuildListReport(const ListReportContent& content, const ListPrintOptions& options);

} // namespace kasszel
