// .xlsx workbooks: the zip container through libzip, its XML parts streamed through
// QXmlStreamReader a block at a time, so a large sheet never sits in memory as text.
#include "spreadsheet/formatreaders.h"

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <limits>
#include <vector>
#include <zip.h>

namespace kasszel::sheetformats {

namespace {
// What the parts of one workbook may expand to: a hundred times the file (XML packs about
// ten to one), at least 16 MB, at most kMaxUnpackedBytes. More is a decompression bomb or a
// sheet far beyond any import, and is refused.
qint64 expansionCap(qint64 fileSize)
{
    // A 1 MB file gives 100 MB, capped at kMaxUnpackedBytes; a 50 KB file gives 5 MB, which is
    // raised to 16 MB.
    return std::clamp<qint64>(fileSize * 100, qint64(16) << 20, sheetlimits::kMaxUnpackedBytes);
}
// Grid limits for A1 references: rows 1 to kMaxRows, and columns 1 to kMaxColumns, that is A to
// XFD (24·676 + 6·26 + 4 = 16384).
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
// A cell holds at most this many characters in the spreadsheet programs; more is not kept.
constexpr qsizetype kMaxCellText = 32767;
// All texts of a sheet together, in characters: what a sheet within the cell limit holds.
constexpr qint64 kMaxTextCharacters = qint64(64) << 20;

// An XML Schema truth value: "1" or "true".
bool isTrue(QStringView value)
{
    // The comparison is case-sensitive: "TRUE", "0" and an empty value all count as false.
    const QStringView v = value.trimmed();
    return v == QLatin1String("1") || v == QLatin1String("true");
}

// The first reason a load stopped. openXlsx turns it into a message, and None and Damaged both end
// up as the damaged message.
enum class Failure { None, Damaged, TooLarge, TooManyCells, NotWorkbook };

// A read-only libzip archive with one byte budget that every entry streamed from it draws on. The
// parts of one workbook therefore cannot together unpack past the cap. Call isOpen() before any
// other member, since they use m_zip unchecked.
class ZipArchive {
  public:
    ZipArchive(const QString& path, qint64 cap, Failure* failure) : m_left(cap)
    {
        int rc = 0;
        // ZIP_CHECKCONS asks libzip for extra consistency checks at open. A failure leaves m_zip
        // null and reports Damaged.
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &rc);
        if (!m_zip) {
            *failure = Failure::Damaged;
        }
    }
    ~ZipArchive()
    {
        if (m_zip) {
            zip_discard(m_zip);
        }
    }
    bool isOpen() const { return m_zip != nullptr; }
    // The name is matched as UTF-8; zip_name_locate returns a negative value when the entry is
    // absent.
    bool has(const QString& name) const { return zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0; }

    // What the archive says `name` unpacks to (0 when it does not say). The streaming cap
    // holds whatever an entry claims; this lets a part that owns up to its size be refused
    // before any of it is read.
    qint64 statedSize(const QString& name) const
    {
        zip_stat_t st;
        zip_stat_init(&st);
        // An entry whose size is unknown counts as 0 here, so only the streaming budget limits it.
        if (zip_stat(m_zip, name.toUtf8().constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            return 0;
        }
        // Clamped so that a claimed size beyond the qint64 range cannot turn negative.
        return qint64(qMin<zip_uint64_t>(st.size, zip_uint64_t(std::numeric_limits<qint64>::max())));
    }
    qint64 left() const { return m_left; }

    // Streams entry `name` into `parse` block by block; stops at the cap. False with `failure`
    // set when the entry is missing, damaged or too large, or when `parse` gives up.
    bool stream(const QString& name, QXmlStreamReader& xml, const std::function<bool()>& parse,
                Failure* failure)
    {
        zip_file_t* f = zip_fopen(m_zip, name.toUtf8().constData(), 0);
        if (!f) {
            *failure = Failure::Damaged;
            return false;
        }
        // A 64 KiB buffer, reused for every block.
        QByteArray block(1 << 16, Qt::Uninitialized);
        bool ok = true;
        bool finished = false;
        // parse runs after each block and once more after the end of data (n == 0), so the tokens
        // of the last block are handled and the final error state is known.
        while (!finished) {
            const zip_int64_t n = zip_fread(f, block.data(), zip_uint64_t(block.size()));
            if (n < 0) {
                *failure = Failure::Damaged;
                ok = false;
                break;
            }
            if (n == 0) {
                finished = true;
            } else {
                // The budget counts unpacked bytes and lasts across calls. The workbook, its
                // relationships, the shared strings and the sheet all draw on the same sum.
                m_left -= n;
                if (m_left < 0) {
                    *failure = Failure::TooLarge;
                    ok = false;
                    break;
                }
                // The bytes read are copied into the XML reader, so the buffer can be reused for
                // the next block.
                xml.addData(QByteArray(block.constData(), int(n)));
            }
            if (!parse()) {
                ok = false;
                // If parse already set its own reason, such as TooManyCells or TooLarge, that
                // reason is kept; otherwise the entry counts as damaged.
                if (*failure == Failure::None) {
                    *failure = Failure::Damaged;
                }
                break;
            }
            // A premature end only means the reader needs more data; any other XML error is
            // damage.
            if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
                *failure = Failure::Damaged;
                ok = false;
                break;
            }
        }
        zip_fclose(f);
        // A part that ends before its root element closes is cut short.
        if (ok && xml.hasError()) {
            *failure = Failure::Damaged;
            ok = false;
        }
        return ok;
    }

  private:
    zip_t* m_zip = nullptr;
    qint64 m_left;
};

// Reads tokens until the data handed in so far runs out; false on a real XML error.
template <typename Handler> bool readAvailable(QXmlStreamReader& xml, Handler&& handle)
{
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (xml.hasError()) {
            // Running out of data is not a failure: it returns true so that the next block can
            // continue the document. Any other error returns false.
            return xml.error() == QXmlStreamReader::PrematureEndOfDocumentError;
        }
        // A handler returns false to stop reading, with its own failure set.
        if (!handle(t)) {
            return false;
        }
    }
    return true;
}

// A compact cell: row counts from 1, column from 0, and kind holds a SheetCell::Kind as one byte.
struct StoredCell {
    quint32 row;
    quint16 column;
    quint8 kind;
    double number; // Number, Boolean; Text: the index of its text
};

class XlsxReader : public SheetReader {
  public:
    SheetCell cell(int column, int row) const override
    {
        // The binary search relies on m_cells being sorted by row, then column, which load
        // guarantees. A cell that is not stored comes back empty.
        const auto at =
            std::lower_bound(m_cells.begin(), m_cells.end(), std::pair(quint32(row), quint16(column)),
                             [](const StoredCell& c, const std::pair<quint32, quint16>& key) {
                                 return c.row < key.first || (c.row == key.first && c.column < key.second);
                             });
        if (at == m_cells.end() || at->row != quint32(row) || at->column != quint16(column)) {
            return SheetCell();
        }
        SheetCell c;
        c.kind = SheetCell::Kind(at->kind);
        c.date1904 = m_date1904;
        if (c.kind == SheetCell::Kind::Text) {
            // For a text cell, number holds an index into m_texts. Shared strings come first in
            // m_texts, so shared index n is m_texts[n].
            c.text = m_texts.at(qsizetype(at->number));
        } else {
            c.number = at->number;
        }
        return c;
    }
    // The highest row holding a stored cell, or 0 when there is none. Cells with only a format are
    // never stored, so they do not count.
    int lastRow() const override { return m_cells.empty() ? 0 : int(m_cells.back().row); }

    // The order matters. The sheet path comes first. Stated sizes are then checked against the
    // budget. Shared strings are read before the sheet, because its cells point into them by index
    // and its own texts are appended after them. The cells are sorted last.
    bool load(ZipArchive& zip, Failure* failure)
    {
        const QString sheet = firstSheetPath(zip, failure);
        if (sheet.isEmpty()) {
            return false;
        }
        const QString shared = QStringLiteral("xl/sharedStrings.xml");
        // If the budget has 16 MB left, a sheet stating 10 MB and shared strings stating 7 MB make
        // 17 MB and are refused before anything is read. left() has already been reduced by the
        // workbook and its relationships.
        if (zip.has(sheet) &&
            zip.statedSize(sheet) + (zip.has(shared) ? zip.statedSize(shared) : 0) > zip.left()) {
            *failure = Failure::TooLarge;
            return false;
        }
        if (zip.has(shared) && !readSharedStrings(zip, failure)) {
            return false;
        }
        // A missing sheet part is only reported here, after the shared strings have been read.
        if (!zip.has(sheet)) {
            *failure = Failure::Damaged;
            return false;
        }
        if (!readSheet(zip, sheet, failure)) {
            return false;
        }
        const auto before = [](const StoredCell& a, const StoredCell& b) {
            return a.row < b.row || (a.row == b.row && a.column < b.column);
        };
        // Cells are sorted only when they are out of order. The stable sort keeps duplicates in
        // document order, so cell() finds the first of them.
        if (!std::is_sorted(m_cells.begin(), m_cells.end(), before)) {
            std::stable_sort(m_cells.begin(), m_cells.end(), before);
        }
        return true;
    }

  private:
    // The part of the workbook's first sheet, as its relationships name it.
    QString firstSheetPath(ZipArchive& zip, Failure* failure)
    {
        // An archive without xl/workbook.xml is not a workbook at all, which gets its own message.
        if (!zip.has(QStringLiteral("xl/workbook.xml"))) {
            *failure = Failure::NotWorkbook;
            return QString();
        }
        QString relationId;
        {
            QXmlStreamReader xml;
            if (!zip.stream(
                    QStringLiteral("xl/workbook.xml"), xml,
                    [&] {
                        return readAvailable(xml, [&](QXmlStreamReader::TokenType t) {
                            if (t == QXmlStreamReader::StartElement &&
                                xml.name() == QLatin1String("workbookPr")) {
                                // A missing date1904 attribute means the 1900 system. If several
                                // workbookPr elements appear, the last one decides.
                                m_date1904 = isTrue(xml.attributes().value(QLatin1String("date1904")));
                            }
                            // Only the first sheet element is taken. Its id attribute is matched
                            // by local name, whatever its namespace prefix.
                            if (t == QXmlStreamReader::StartElement && relationId.isEmpty() &&
                                xml.name() == QLatin1String("sheet")) {
                                for (const QXmlStreamAttribute& a : xml.attributes()) {
                                    if (a.name() == QLatin1String("id")) {
                                        relationId = a.value().toString();
                                    }
                                }
                            }
                            return true;
                        });
                    },
                    failure)) {
                return QString();
            }
        }
        if (relationId.isEmpty()) {
            *failure = Failure::Damaged;
            return QString();
        }
        QString target;
        const QString rels = QStringLiteral("xl/_rels/workbook.xml.rels");
        if (zip.has(rels)) {
            QXmlStreamReader xml;
            if (!zip.stream(
                    rels, xml,
                    [&] {
                        return readAvailable(xml, [&](QXmlStreamReader::TokenType t) {
                            if (t == QXmlStreamReader::StartElement &&
                                xml.name() == QLatin1String("Relationship") &&
                                xml.attributes().value(QLatin1String("Id")) == relationId) {
                                // Every matching Relationship overwrites target, so the last one
                                // wins.
                                target = xml.attributes().value(QLatin1String("Target")).toString();
                            }
                            return true;
                        });
                    },
                    failure)) {
                return QString();
            }
        }
        if (target.isEmpty()) {
            // Without relationships or a matching target, the usual path of the first sheet is
            // assumed.
            return QStringLiteral("xl/worksheets/sheet1.xml");
        }
        // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", and
        // "/xl/worksheets/sheet2.xml" loses its leading slash.
        return target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
    }

    // Each si element becomes one entry of m_texts, in document order. Its t runs are joined,
    // which covers rich text, except those inside rPh.
    bool readSharedStrings(ZipArchive& zip, Failure* failure)
    {
        QXmlStreamReader xml;
        int depthInItem = 0;
        bool inText = false;
        bool inPhonetic = false;
        QString current;
        return zip.stream(
            QStringLiteral("xl/sharedStrings.xml"), xml,
            [&] {
                return readAvailable(xml, [&](QXmlStreamReader::TokenType t) {
                    switch (t) {
                    case QXmlStreamReader::StartElement:
                        if (xml.name() == QLatin1String("si")) {
                            depthInItem = 1;
                            current.clear();
                        } else if (depthInItem) {
                            if (xml.name() == QLatin1String("rPh")) {
                                inPhonetic = true; // reading aids, not the text
                            } else if (xml.name() == QLatin1String("t") && !inPhonetic) {
                                inText = true;
                            }
                        }
                        break;
                    case QXmlStreamReader::EndElement:
                        if (xml.name() == QLatin1String("si")) {
                            depthInItem = 0;
                            // The count is checked before the text is kept, so the table never
                            // holds more than kMaxCells entries.
                            if (m_texts.size() >= sheetlimits::kMaxCells) {
                                *failure = Failure::TooManyCells;
                                return false;
                            }
                            if (!keepText(current, failure)) {
                                return false;
                            }
                        } else if (xml.name() == QLatin1String("t")) {
                            inText = false;
                        } else if (xml.name() == QLatin1String("rPh")) {
                            inPhonetic = false;
                        }
                        break;
                    case QXmlStreamReader::Characters:
                        if (inText) {
                            appendCapped(current, xml.text());
                        }
                        break;
                    default:
                        break;
                    }
                    return true;
                });
            },
            failure);
    }

    // While streaming, the current row and column are tracked. A row without r continues from the
    // previous row, and a cell without r takes the next column.
    bool readSheet(ZipArchive& zip, const QString& part, Failure* failure)
    {
        // Taken before any inline text is appended, so an "s" index can only reach the shared
        // table.
        const qsizetype sharedCount = m_texts.size();
        QXmlStreamReader xml;
        int row = 0;
        int column = -1;
        QString type;
        QString value;
        bool inValue = false;
        bool inInline = false;
        bool inCell = false;
        bool bad = false;

        const auto parseReference = [&](QStringView ref) {
            int i = 0;
            int col = 0;
            while (i < ref.size() && ref[i].isLetter()) {
                // "AB12" gives A = 1, then 1·26 + 2 = 28, so column 27 (from 0) and row 12.
                col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
                ++i;
            }
            bool ok = false;
            const int r = ref.mid(i).toInt(&ok);
            // A reference must start with at least one letter and end in a row number within the
            // grid.
            if (i == 0 || !ok || col > kMaxColumns || r < 1 || r > kMaxRows) {
                return false;
            }
            column = col - 1;
            row = r;
            return true;
        };

        const auto store = [&] {
            StoredCell c{quint32(row), quint16(column), quint8(SheetCell::Kind::Empty), 0};
            if (type == QLatin1String("s")) {
                bool ok = false;
                const qlonglong index = value.trimmed().toLongLong(&ok);
                // A shared-string cell with an empty value is skipped without being stored.
                if (value.trimmed().isEmpty()) {
                    return true;
                }
                if (!ok || index < 0 || index >= sharedCount) {
                    return false; // a shared string that is not in the table
                }
                c.kind = quint8(SheetCell::Kind::Text);
                c.number = double(index);
            } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr")) {
                c.kind = quint8(SheetCell::Kind::Text);
                // The index is the table size before the text is appended, so it points at the
                // text about to be kept.
                c.number = double(m_texts.size());
                if (!keepText(value, failure)) {
                    return false;
                }
            } else if (type == QLatin1String("e")) {
                c.kind = quint8(SheetCell::Kind::Error);
            } else if (value.isEmpty()) {
                return true; // a cell with a format only
            } else if (type == QLatin1String("b")) {
                c.kind = quint8(SheetCell::Kind::Boolean);
                // Any value other than "1" is false.
                c.number = value.trimmed() == QLatin1String("1") ? 1 : 0;
            } else if (type == QLatin1String("d")) {
                const QDate d = QDate::fromString(value.trimmed().left(10), Qt::ISODate);
                if (!d.isValid()) {
                    c.kind = quint8(SheetCell::Kind::Error);
                } else {
                    c.kind = quint8(SheetCell::Kind::Number);
                    // Kept in the workbook's own count, as its other serials are.
                    c.number = SerialFromDate(d) - (m_date1904 ? kDate1904Offset : 0);
                }
            } else {
                bool ok = false;
                // Type "n", a missing type or an unknown one is read as a number; a value that
                // does not parse becomes an Error cell.
                c.number = value.trimmed().toDouble(&ok);
                c.kind = quint8(ok ? SheetCell::Kind::Number : SheetCell::Kind::Error);
            }
            if (m_cells.size() >= size_t(sheetlimits::kMaxCells)) {
                *failure = Failure::TooManyCells;
                return false;
            }
            m_cells.push_back(c);
            return true;
        };

        const bool ok = zip.stream(
            part, xml,
            [&] {
                return readAvailable(xml, [&](QXmlStreamReader::TokenType t) {
                    switch (t) {
                    case QXmlStreamReader::StartElement: {
                        const QStringView name = xml.name();
                        if (name == QLatin1String("row")) {
                            const QStringView r = xml.attributes().value(QLatin1String("r"));
                            if (!r.isEmpty()) {
                                bool okRow = false;
                                const int n = r.toInt(&okRow);
                                if (!okRow || n < 1 || n > kMaxRows) {
                                    bad = true;
                                    return false;
                                }
                                row = n;
                            } else {
                                ++row;
                            }
                            // Each row restarts the column at -1, so its first cell without a
                            // reference lands in column 0.
                            column = -1;
                        } else if (name == QLatin1String("c")) {
                            const QStringView ref = xml.attributes().value(QLatin1String("r"));
                            if (ref.isEmpty()) {
                                // After C5, which is column 2, a cell without a reference becomes
                                // column 3.
                                if (++column >= kMaxColumns) {
                                    bad = true;
                                    return false;
                                }
                            } else if (!parseReference(ref)) {
                                bad = true;
                                return false;
                            }
                            // Rejects a cell without a reference that comes before any row has
                            // been numbered.
                            if (row < 1) {
                                bad = true;
                                return false;
                            }
                            type = xml.attributes().value(QLatin1String("t")).toString();
                            value.clear();
                            inCell = true;
                        } else if (inCell && name == QLatin1String("v")) {
                            inValue = true;
                        } else if (inCell && name == QLatin1String("is")) {
                            inInline = true;
                        } else if (inInline && name == QLatin1String("t")) {
                            inValue = true;
                        } else if (inInline && name == QLatin1String("rPh")) {
                            inInline = false; // reading aids of an inline text are not read
                        }
                        break;
                    }
                    case QXmlStreamReader::EndElement: {
                        const QStringView name = xml.name();
                        if (name == QLatin1String("c")) {
                            // The cell is stored at its end tag, once all of its text has been
                            // gathered.
                            inCell = inValue = inInline = false;
                            if (!store()) {
                                bad = true;
                                return false;
                            }
                        } else if (name == QLatin1String("v") || name == QLatin1String("t")) {
                            inValue = false;
                        } else if (name == QLatin1String("is")) {
                            inInline = false;
                        }
                        break;
                    }
                    case QXmlStreamReader::Characters:
                        if (inValue) {
                            // A value split over several Characters tokens, for instance across a
                            // block boundary, is joined here.
                            appendCapped(value, xml.text());
                        }
                        break;
                    default:
                        break;
                    }
                    return true;
                });
            },
            failure);
        if (bad && *failure == Failure::None) {
            *failure = Failure::Damaged;
        }
        return ok && !bad;
    }

    // Appends to a cell's text no further than a cell holds.
    static void appendCapped(QString& text, QStringView more)
    {
        // A text of 32760 characters given 10 more takes only 7. Anything past the cap is dropped
        // silently, not reported.
        if (text.size() < kMaxCellText) {
            text += more.left(kMaxCellText - text.size());
        }
    }
    // Keeps one more text while the sheet's texts stay within their limit.
    bool keepText(const QString& text, Failure* failure)
    {
        // The total counts shared and inline texts together, and the text that crosses the limit
        // is counted before it is refused.
        m_textCharacters += text.size();
        if (m_textCharacters > kMaxTextCharacters) {
            *failure = Failure::TooLarge;
            return false;
        }
        m_texts.append(text);
        return true;
    }

    qint64 m_textCharacters = 0;
    QStringList m_texts; // the shared strings, then the inline ones
    std::vector<StoredCell> m_cells;
    bool m_date1904 = false; // serials count from 1904-01-01
};
} // namespace

std::unique_ptr<SheetReader> openXlsx(const QString& path, qint64 fileSize, QString* error)
{
    Failure failure = Failure::None;
    ZipArchive zip(path, expansionCap(fileSize), &failure);
    // If the archive failed to open, failure is already Damaged and the switch below picks the
    // damaged message.
    auto reader = std::make_unique<XlsxReader>();
    if (zip.isOpen() && reader->load(zip, &failure)) {
        return reader;
    }
    switch (failure) {
    case Failure::TooLarge:
        *error = sheetmessages::tooLarge;
        break;
    case Failure::TooManyCells:
        *error = sheetmessages::tooManyCells;
        break;
    case Failure::NotWorkbook:
        *error = sheetmessages::notWorkbook;
        break;
    default:
        *error = sheetmessages::damaged;
        break;
    }
    return nullptr;
}

} // namespace kasszel::sheetformats
