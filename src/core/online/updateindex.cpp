/*
 * Reads the vendor's update index a line at a time. UpdateIndexParser keeps only lines that carry
 * this program's catalogue number in their prefix: version lines, the description line and notice
 * lines. WebLineReader feeds it either during a download or, through ParseUpdateIndex, from bytes
 * already in memory.
 */
#include "updateindex.h"

#include "onlineaddress.h"
#include "webtext.h"

#include <QRegularExpression>

namespace kasszel {

namespace {
const QString kVersionLine = QString::number(kProgramCatalogueNumber) + QLatin1Char('|');
const QString kDetailLine = QStringLiteral("DETAIL:") + kVersionLine;
const QString kNoticeLine = QStringLiteral("SYSMSG:") + kVersionLine;

// "10-20|conditions|id|address|text": false when the range cannot be read.
bool readNotice(const QString& fields, RemoteNotice* notice)
{
    const QStringList parts = fields.split(QLatin1Char('|'));
    if (parts.size() < 5) {
        return false;
    }
    const QStringList range = parts[0].split(QLatin1Char('-'));
    bool lowOk = false;
    bool highOk = false;
    if (range.size() == 2) {
        notice->lowestBuild = range[0].trimmed().toInt(&lowOk);
        notice->highestBuild = range[1].trimmed().toInt(&highOk);
    }
    if (!lowOk || !highOk) {
        return false;
    }
    notice->conditions = parts[1].trimmed();
    notice->id = parts[2].trimmed();
    notice->address = parts[3].trimmed();
    notice->text = parts.mid(4).join(QLatin1Char('|'));
    return true;
}
} // namespace

QString UpdateIndex::newestVersion() const
{
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        if (entries[i].kind == UpdateIndexEntry::Kind::Version) {
            return entries[i].version;
        }
    }
    return {};
}

bool IsPlainVersion(const QString& version)
{
    static const QRegularExpression plain(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    return plain.match(version).hasMatch();
}

void UpdateIndexParser::addLine(const QString& raw)
{
    // Trimming keeps leading spaces from hiding a prefix.
    const QString line = raw.trimmed();
    // The description line is checked before the entry cap, so it is still read after the cap is
    // reached. A later description line replaces an earlier one.
    if (line.startsWith(kDetailLine)) {
        // The date field goes before the text.
        QString text = line.mid(kDetailLine.size()).section(QLatin1Char('|'), 1);
        text.remove(QLatin1Char('|'));
        text.replace(QStringLiteral("<br>"), QStringLiteral("\r"), Qt::CaseInsensitive);
        m_index.description = text;
        return;
    }
    if (m_index.entries.size() >= kMaxEntries) {
        return;
    }
    if (line.startsWith(kVersionLine)) {
        UpdateIndexEntry entry;
        // The first field after the prefix, trimmed. It is not checked here: IsPlainVersion guards
        // it where it is used.
        entry.version = line.mid(kVersionLine.size()).section(QLatin1Char('|'), 0, 0).trimmed();
        m_index.entries.append(entry);
    } else if (line.startsWith(kNoticeLine)) {
        UpdateIndexEntry entry;
        entry.kind = UpdateIndexEntry::Kind::Notice;
        if (readNotice(line.mid(kNoticeLine.size()), &entry.notice)) {
            m_index.entries.append(entry);
        }
    }
}

UpdateIndex ParseUpdateIndex(const QByteArray& data)
{
    UpdateIndexParser parser;
    WebLineReader lines(false, [&parser](const QString& line) { parser.addLine(line); });
    lines.feed(data);
    lines.finish(true);
    return parser.index();
}

} // namespace kasszel
