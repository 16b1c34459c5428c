// .xls workbooks (BIFF in an OLE container) through FreeXL.
#include "spreadsheet/formatreaders.h"
#include "spreadsheet/xlsformulas.h"

#include <QDateTime>
#include <QFile>
#include <freexl.h>

namespace kasszel::sheetformats {

namespace {
// Owns a FreeXL handle and closes it when destroyed. It serves cells of the first worksheet once
// selectFirstSheet has succeeded. Any cell FreeXL reports with a type not listed in cell() is
// looked up in the table of formula results.
class XlsReader : public SheetReader {
  public:
    XlsReader(const void* handle, QHash<quint64, SheetCell> formulas)
        : m_handle(handle), m_formulas(std::move(formulas))
    {
    }
    ~XlsReader() override { freexl_close(m_handle); }

    bool selectFirstSheet(QString* error)
    {
        unsigned int sheets = 0;
        // A sheet count that cannot be read and a count of zero both give the no-sheet message
        // rather than the damaged one.
        if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0) {
            *error = sheetmessages::noSheet;
            return false;
        }
        unsigned short columns = 0;
        // Sheet 0 must be made active first, because freexl_worksheet_dimensions reports the size
        // of the active sheet. m_rows is filled directly; the column count goes through a local
        // and is then widened.
        if (freexl_select_active_worksheet(m_handle, 0) != FREEXL_OK ||
            freexl_worksheet_dimensions(m_handle, &m_rows, &columns) != FREEXL_OK) {
            *error = sheetmessages::damaged;
            return false;
        }
        m_columns = columns;
        unsigned int dateMode = 0;
        // If the date mode cannot be read, the 1900 system is assumed.
        m_date1904 = freexl_get_info(m_handle, FREEXL_BIFF_DATEMODE, &dateMode) == FREEXL_OK &&
                     dateMode == FREEXL_BIFF_DATEMODE_1904;
        return true;
    }

    SheetCell cell(int column, int row) const override
    {
        // row counts from 1 and column from 0. Anything outside the sheet's dimensions is an empty
        // cell, not an error; with 10 rows, row 0 and row 11 both come back empty.
        if (row < 1 || unsigned(row) > m_rows || column < 0 || column >= m_columns) {
            return SheetCell();
        }
        FreeXL_CellValue v;
        // FreeXL counts rows from 0, hence row - 1.
        if (freexl_get_cell_value(m_handle, unsigned(row - 1), static_cast<unsigned short>(column), &v) !=
            FREEXL_OK) {
            // A cell that fails to read becomes an Error cell, so one bad cell does not stop the
            // whole sheet.
            SheetCell error;
            error.kind = SheetCell::Kind::Error;
            return error;
        }
        switch (v.type) {
        case FREEXL_CELL_INT:
            return inWorkbookDates(SheetCell::fromNumber(v.value.int_value));
        case FREEXL_CELL_DOUBLE:
            return inWorkbookDates(SheetCell::fromNumber(v.value.double_value));
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            return SheetCell::fromText(QString::fromUtf8(v.value.text_value));
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            return dateCell(QString::fromUtf8(v.value.text_value), v.type);
        default:
            // FreeXL leaves formula cells empty; their cached results are read separately.
            return inWorkbookDates(m_formulas.value((quint64(row - 1) << 16) | quint64(column)));
        }
    }

    int lastRow() const override { return int(m_rows); }

  private:
    // A plain number read as a date counts in the workbook's own system; FreeXL has already
    // turned the cells formatted as dates into calendar dates.
    SheetCell inWorkbookDates(SheetCell c) const
    {
        c.date1904 = m_date1904;
        return c;
    }

    // FreeXL hands dates out as ISO texts; the imports read them as day serials.
    static SheetCell dateCell(const QString& text, int type)
    {
        double serial = 0;
        // A time is the fraction of a day it covers; "12:00:00" gives 43200000 / 86400000 = 0.5.
        // An unreadable time gives 0.
        if (type == FREEXL_CELL_TIME) {
            const QTime t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
            return SheetCell::fromNumber(t.isValid() ? t.msecsSinceStartOfDay() / 86400000.0 : 0);
        }
        // Only the first ten characters are read as the ISO date. A text that does not parse is
        // kept as text instead of becoming a number.
        const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        if (!d.isValid()) {
            return SheetCell::fromText(text);
        }
        serial = SerialFromDate(d);
        if (type == FREEXL_CELL_DATETIME) {
            // A date-time carries its time at characters 11 to 18, after the date and one
            // separator; an unreadable time leaves the whole day.
            const QTime t = QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss"));
            if (t.isValid()) {
                serial += t.msecsSinceStartOfDay() / 86400000.0;
            }
        }
        return SheetCell::fromNumber(serial, true);
    }

    const void* m_handle;
    QHash<quint64, SheetCell> m_formulas;
    unsigned int m_rows = 0;
    int m_columns = 0;
    bool m_date1904 = false; // the workbook's DATEMODE: serials count from 1904-01-01
};
} // namespace

std::unique_ptr<SheetReader> openXls(const QString& path, QString* error)
{
    // The container is checked by the program's own bounded reader before FreeXL follows its
    // chains: a crafted file never reaches the library.
    QFile file(path);
    // The whole file is read into memory here for the formula scan, before FreeXL opens it a
    // second time by path.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = sheetmessages::unreadable;
        return nullptr;
    }
    std::optional<QHash<quint64, SheetCell>> formulas = ReadXlsFormulaResults(file.readAll());
    file.close();
    if (!formulas) {
        *error = sheetmessages::damaged;
        return nullptr;
    }
    const void* handle = nullptr;
    const int rc = freexl_open(QFile::encodeName(path).constData(), &handle);
    if (rc != FREEXL_OK) {
        // FreeXL may hand back a handle even when it fails; no reader owns it yet, so it is closed
        // here.
        if (handle) {
            freexl_close(handle);
        }
        *error = rc == FREEXL_FILE_NOT_FOUND ? sheetmessages::unreadable : sheetmessages::damaged;
        return nullptr;
    }
    // The reader is built before the password check, so every return after this point releases the
    // handle through its destructor.
    auto reader = std::make_unique<XlsReader>(handle, std::move(*formulas));
    unsigned int protection = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &protection) == FREEXL_OK &&
        protection == FREEXL_BIFF_OBFUSCATED) {
        *error = sheetmessages::encrypted;
        return nullptr;
    }
    if (!reader->selectFirstSheet(error)) {
        return nullptr;
    }
    return reader;
}

} // namespace kasszel::sheetformats
