#include "importfile.h"

#include "common/spreadsheetcolumns.h"

#include <QFileInfo>

namespace kasszel {

QString CheckImportFile(const QString& path)
{
    if (path.trimmed().isEmpty()) {
        return importmessages::noFile;
    }
    if (!QFileInfo(path).isFile()) {
        return importmessages::fileMissing;
    }
    const QString upper = path.toUpper();
    if (!upper.endsWith(QLatin1String(".XLS")) && !upper.endsWith(QLatin1String(".XLSX"))) {
        return importmessages::notExcel;
    }
    return QString();
}

int ImportRowNumber(const QString& typed)
{
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    return ok && n >= 1 ? n : 1;
}

const QStringList& ImportColumnChoices()
{
    static const QStringList choices = [] {
        QStringList list{QString()};
        QString letters;
        for (int i = 0; i < 256; ++i) {
            letters = NextColumnLetter(letters);
            list << letters;
        }
        return list;
    }();
    return choices;
}

QString ImportColumnChoice(const QString& stored)
{
    const QString s = stored.trimmed();
    return !s.isEmpty() && ImportColumnChoices().contains(s) ? s : QString();
}

QString ImportProgressText(const QString& what, qint64 done, qint64 total)
{
    return what + QStringLiteral(" (") + QString::number(done) + QLatin1Char('/') + QString::number(total) +
           QLatin1Char(')');
}

namespace importmessages {
QString rowsToView(int rows)
{
    return QString::number(rows) + QStringLiteral(" sor megtekintése:");
}
} // namespace importmessages

} // namespace kasszel
