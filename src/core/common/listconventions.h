#pragma once

#include <QChar>
#include <QList>
#include <QString>

// Rules shared by the maintenance lists (users, companies, master data).
namespace kasszel {

namespace listtexts {
inline const QString searchHint =
    QStringLiteral("(A kereséshez kezdjen el gépelni a táblázat kívánt oszlopában!)");
// "(Keresés " + column label + " szerint.)"
inline QString searchingBy(const QString& label)
{
    return QStringLiteral("(Keresés ") + label + QStringLiteral(" szerint.)");
}
inline QString searchUnavailable(const QString& label)
{
    return QStringLiteral("(FIGYELEM! A(z) ") + label +
           QStringLiteral(" oszlopban a keresés funkció nem használható!)");
}
} // namespace listtexts

// Does a key typed in the grid start the incremental search? Printable ASCII from "!" to "`",
// "{", "|", "}" and the Hungarian accented capitals, all taken in upper case.
inline bool IsIncrementalSearchKey(QChar typed)
{
    const QChar c = typed.toUpper();
    const char16_t u = c.unicode();
    if ((u >= u'!' && u <= u'`') || u == u'{' || u == u'|' || u == u'}') {
        return true;
    }
    return QStringLiteral("ÁÉÍÓÖŐÚÜŰ").contains(c);
}

// The sort of a maintenance list: a click on a column title sorts by that column, ascending
// for a new column, toggling the direction for the same one. Only the list's own columns can
// be chosen, so the "order by" text is always one of the program's constants.
class ListSort {
  public:
    // `columns`: the sortable SQL columns; the first one with `ascending` is the default.
    explicit ListSort(QList<QString> columns, const QString& initial, bool ascending = true)
        : m_columns(std::move(columns)), m_column(initial.toLower()), m_ascending(ascending)
    {
    }

    // False (and no change) for a column the list does not sort by, e.g. a calculated one.
    bool clickColumn(const QString& column)
    {
        const QString c = column.toLower();
        if (!m_columns.contains(c)) {
            return false;
        }
        m_ascending = c == m_column ? !m_ascending : true;
        m_column = c;
        return true;
    }
    // The incremental search makes the searched column the sort column, ascending.
    bool searchColumn(const QString& column)
    {
        const QString c = column.toLower();
        if (!m_columns.contains(c)) {
            return false;
        }
        if (c != m_column) {
            m_column = c;
            m_ascending = true;
        }
        return true;
    }

    QString column() const { return m_column; }
    bool ascending() const { return m_ascending; }
    // " order by <column> asc|desc", with the list's ID as the tie-breaker so that equal
    // names keep a stable order between refreshes.
    QString orderBy() const
    {
        return QStringLiteral(" order by %1 %2, id")
            .arg(m_column, m_ascending ? QStringLiteral("asc") : QStringLiteral("desc"));
    }

  private:
    QList<QString> m_columns;
    QString m_column;
    bool m_ascending;
};

} // namespace kasszel
