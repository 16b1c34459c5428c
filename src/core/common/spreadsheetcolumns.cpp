#include "spreadsheetcolumns.h"

namespace kasszel {

QString NextColumnLetter(const QString& letters)
{
    QString s = letters.toUpper();
    for (QChar c : s) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z')) {
            return {};
        }
    }
    // Count up from the right; a Z rolls over to A and carries one column letter further left.
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        if (s.at(i) != QLatin1Char('Z')) {
            s[i] = QChar(s.at(i).unicode() + 1);
            return s;
        }
        s[i] = QLatin1Char('A');
    }
    return QLatin1Char('A') + s;
}

int SpreadsheetAlignment(Qt::Alignment alignment)
{
    constexpr int kCenter = -4108;
    constexpr int kRight = -4152;
    constexpr int kLeft = -4131;
    if (alignment & Qt::AlignHCenter) {
        return kCenter;
    }
    if (alignment & Qt::AlignRight) {
        return kRight;
    }
    return kLeft;
}

} // namespace kasszel
