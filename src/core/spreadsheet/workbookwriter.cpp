/*
 * Writes one-sheet .xlsx exports through libxlsxwriter into a hidden temporary file, then renames
 * it over the target on success. start must come first; until it makes a sheet, the cell writers
 * do nothing. The cell writers keep only the first library error in m_failure and track the widest
 * text per column. finish applies those widths, closes the workbook and sorts failures into Save
 * or Build. The destructor discards whatever finish did not complete.
 */
#include "workbookwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <xlsxwriter.h>

namespace kasszel {

namespace {
constexpr int kMaxCellText = 32767;
constexpr int kMinWidth = 6;
constexpr int kMaxWidth = 80;
} // namespace

// Hashes the same four fields the defaulted operator== compares, so equal looks share one cached
// lxw_format.
size_t qHash(const CellFormat& f, size_t seed)
{
    return qHashMulti(seed, f.bold, f.numberFormat, int(f.alignment), f.background);
}

WorkbookWriter::WorkbookWriter(QString targetPath, const QString& sheetName)
    : m_target(std::move(targetPath)), m_sheetName(sheetName)
{
}

// m_book is still set only when finish never closed the workbook, and freeing it without closing
// writes nothing. The temporary file is removed unless finish moved it onto the target.
WorkbookWriter::~WorkbookWriter()
{
    if (m_book) {
        lxw_workbook_free(m_book); // never finished: nothing is written
    }
    if (!m_finished && !m_tempPath.isEmpty()) {
        QFile::remove(m_tempPath);
    }
}

bool WorkbookWriter::start()
{
    const QFileInfo target(m_target);
    // The reserve sits in the target's own directory, so the final rename stays within one file
    // system. Auto-removal is off so the reserved name outlives this object for the library to
    // write into.
    QTemporaryFile reserve(target.absolutePath() + QStringLiteral("/.") + target.completeBaseName() +
                           QStringLiteral("-XXXXXX.tmp"));
    reserve.setAutoRemove(false);
    if (!target.absoluteDir().exists() || !reserve.open()) {
        m_failure = Failure::Save;
        return false;
    }
    m_tempPath = reserve.fileName();
    reserve.close();

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    m_book = workbook_new_opt(QFile::encodeName(m_tempPath).constData(), &options);
    m_sheet = m_book ? workbook_add_worksheet(m_book, m_sheetName.toUtf8().constData()) : nullptr;
    if (!m_sheet) {
        m_failure = Failure::Build;
        return false;
    }
    return true;
}

// The default look returns null, which means the library's default format. Every other distinct
// look is created once and then reused from m_formats. A centre flag wins over a right flag;
// anything else is left-aligned.
lxw_format* WorkbookWriter::format(const CellFormat& f)
{
    if (f == CellFormat()) {
        return nullptr;
    }
    if (lxw_format* known = m_formats.value(f)) {
        return known;
    }
    lxw_format* x = workbook_add_format(m_book);
    if (f.bold) {
        format_set_bold(x);
    }
    if (!f.numberFormat.isEmpty()) {
        format_set_num_format(x, f.numberFormat.toUtf8().constData());
    }
    if (f.alignment & Qt::AlignHCenter) {
        format_set_align(x, LXW_ALIGN_CENTER);
    } else if (f.alignment & Qt::AlignRight) {
        format_set_align(x, LXW_ALIGN_RIGHT);
    } else {
        format_set_align(x, LXW_ALIGN_LEFT);
    }
    if (f.background >= 0) {
        format_set_pattern(x, LXW_PATTERN_SOLID);
        format_set_bg_color(x, lxw_color_t(f.background));
    }
    m_formats.insert(f, x);
    return x;
}

// Only the first failure is kept, so a later error never replaces it.
void WorkbookWriter::check(int rc)
{
    if (rc != LXW_NO_ERROR && m_failure == Failure::None) {
        m_failure = Failure::Build;
    }
}

void WorkbookWriter::fitColumn(int column, int length)
{
    if (column >= m_widths.size()) {
        m_widths.resize(column + 1, 0);
    }
    m_widths[column] = qMax(m_widths[column], length);
}

void WorkbookWriter::text(int row, int column, const QString& value, const CellFormat& f)
{
    if (!m_sheet) {
        return;
    }
    // 32767 characters is the longest cell text. The width counts the cut text's UTF-16 units.
    const QString cut = value.size() > kMaxCellText ? value.left(kMaxCellText) : value;
    fitColumn(column, int(cut.size()));
    check(worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), cut.toUtf8().constData(),
                                 format(f)));
}

void WorkbookWriter::text(int row, int column, QByteArrayView utf8, const CellFormat& f)
{
    if (!m_sheet) {
        return;
    }
    // Only views over 32767 bytes take the QString path, which cuts only if the characters also
    // exceed the limit.
    if (utf8.size() > kMaxCellText) {
        text(row, column, QString::fromUtf8(utf8), f); // cut by characters, not bytes
        return;
    }
    // Counts bytes not of the form 10xxxxxx, so "é" (C3 A9) counts once.
    int characters = 0;
    for (const char c : utf8) {
        characters += (uchar(c) & 0xC0) != 0x80; // continuation bytes belong to one character
    }
    fitColumn(column, characters);
    // QByteArray keeps a NUL after its data, which the view need not have, so the library gets a
    // terminated string.
    m_buffer.resize(utf8.size()); // keeps its room: no allocation per cell
    std::memcpy(m_buffer.data(), utf8.data(), size_t(utf8.size()));
    check(
        worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), m_buffer.constData(), format(f)));
}

void WorkbookWriter::number(int row, int column, double value, const CellFormat& f)
{
    if (!m_sheet) {
        return;
    }
    check(worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, format(f)));
}

void WorkbookWriter::blank(int row, int column, const CellFormat& f)
{
    if (!m_sheet) {
        return;
    }
    check(worksheet_write_blank(m_sheet, lxw_row_t(row), lxw_col_t(column), format(f)));
}

void WorkbookWriter::formula(int row, int column, const QString& formula, double value, const CellFormat& f)
{
    if (!m_sheet) {
        return;
    }
    check(worksheet_write_formula_num(m_sheet, lxw_row_t(row), lxw_col_t(column),
                                      formula.toUtf8().constData(), format(f), value));
}

bool WorkbookWriter::finish()
{
    if (!m_book) {
        if (m_failure == Failure::None) {
            m_failure = Failure::Build;
        }
        return false;
    }
    // Each used column gets its longest text plus 2, held to 6..80: 10 gives 12, 2 gives 6 and 100
    // gives 80.
    for (int c = 0; c < m_widths.size(); ++c) {
        if (m_widths[c] > 0) {
            worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c),
                                 qBound(kMinWidth, m_widths[c] + 2, kMaxWidth), nullptr);
        }
    }
    // workbook_close writes and frees the workbook, so both pointers are cleared to keep the
    // destructor from freeing it again. After an earlier failure, the temporary file is left for
    // the destructor to remove.
    const lxw_error rc = workbook_close(m_book);
    m_book = nullptr;
    m_sheet = nullptr;
    if (m_failure != Failure::None) {
        return false;
    }
    if (rc != LXW_NO_ERROR) {
        // Errors in creating or zipping files count as Save; any other library error counts as
        // Build.
        m_failure = rc == LXW_ERROR_CREATING_XLSX_FILE || rc == LXW_ERROR_CREATING_TMPFILE ||
                            rc == LXW_ERROR_ZIP_FILE_OPERATION || rc == LXW_ERROR_ZIP_FILE_ADD
                        ? Failure::Save
                        : Failure::Build;
        return false;
    }
    // The new file gets the permissions of the one it replaces, or those of any new file.
    const QFileInfo existing(m_target);
    if (existing.exists()) {
        QFile::setPermissions(m_tempPath, existing.permissions());
    } else {
        // umask can only be read by setting it, so it is set to 0 and restored at once. With a
        // mask of 022, the file gets 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(QFile::encodeName(m_tempPath).constData(), 0666 & ~mask);
    }
    // rename() replaces an existing target in one step on POSIX systems.
    if (std::rename(QFile::encodeName(m_tempPath).constData(), QFile::encodeName(m_target).constData()) !=
        0) {
        m_failure = Failure::Save;
        return false;
    }
    m_finished = true;
    return true;
}

QString WorkbookWriter::failureText() const
{
    switch (m_failure) {
    case Failure::Save:
        return workbookmessages::saveFailed;
    case Failure::Build:
        return workbookmessages::buildFailed;
    case Failure::None:
        break;
    }
    return QString();
}

} // namespace kasszel
