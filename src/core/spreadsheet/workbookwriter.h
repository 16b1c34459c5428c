#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <Qt>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace kasszel {

// How one cell looks: bold, a number format ("#,##0.00 [$EUR]", "yyyy.mm.dd."), the
// horizontal alignment and a background colour (0xRRGGBB; none when not set).
struct CellFormat {
    bool bold = false;
    QString numberFormat;
    Qt::Alignment alignment = Qt::AlignLeft;
    int background = -1;

    bool operator==(const CellFormat&) const = default;
};
size_t qHash(const CellFormat& f, size_t seed = 0);

// An .xlsx workbook of one worksheet, written row by row (rows in ascending order, so the
// library keeps one row in memory whatever the size) into a temporary file beside the target,
// which takes the target's name only when the whole workbook was written: a failed export
// never leaves half a file or spoils the one it was to replace. Column widths follow the
// longest value written into each column. Rows and columns count from 0.
class WorkbookWriter {
  public:
    enum class Failure { None, Save, Build };

    explicit WorkbookWriter(QString targetPath, const QString& sheetName = QStringLiteral("Munka1"));
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // False when no file can be made beside the target (failure(): Save).
    bool start();

    void text(int row, int column, const QString& value, const CellFormat& format = {});
    void text(int row, int column, QByteArrayView utf8, const CellFormat& format = {});
    void number(int row, int column, double value, const CellFormat& format = {});
    void blank(int row, int column, const CellFormat& format);
    // A formula with its computed value, so readers that do not calculate see the result.
    void formula(int row, int column, const QString& formula, double value, const CellFormat& format = {});
    // Widens column `column` for values whose text is `length` characters long (a formatted
    // number's text is longer than its digits).
    void fitColumn(int column, int length);

    // Sets the column widths, writes the workbook and moves it over the target.
    bool finish();
    Failure failure() const { return m_failure; }
    // The Hungarian warning for the failure.
    QString failureText() const;

  private:
    lxw_format* format(const CellFormat& f);
    void check(int rc);

    QString m_target;
    QString m_tempPath;
    QString m_sheetName;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    QHash<CellFormat, lxw_format*> m_formats;
    QList<int> m_widths;
    QByteArray m_buffer; // the text of one cell, NUL-terminated for the library
    Failure m_failure = Failure::None;
    bool m_finished = false;
};

namespace workbookmessages {
inline const QString saveFailed =
    QStringLiteral("Az Excel fájl mentése nem sikerült! Valószínűleg egy másik alkalmazás is kapcsolódik a "
                   "fájlhoz, vagy nincs jogosultsága a mentéshez!");
inline const QString buildFailed = QStringLiteral("Hiba történt az Excel fájl elkészítése közben!");
inline const QString openQuestion = QStringLiteral("Szeretné most megnyitni az XLS táblázatot?");
} // namespace workbookmessages

} // namespace kasszel
