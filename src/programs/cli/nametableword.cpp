/*
 * Maps the exact, case-sensitive words partners, titles and texts to their MasterTable by a linear
 * search of a fixed list; any other word, a differently cased one included, gives nothing.
 */
#include "nametableword.h"

#include <QList>
#include <utility>

namespace kasszel::cli {

std::optional<MasterTable> NameTableFromWord(const QString& word)
{
    static const QList<std::pair<QString, MasterTable>> words{
        {QStringLiteral("partners"), MasterTable::Partners},
        {QStringLiteral("titles"), MasterTable::Titles},
        {QStringLiteral("texts"), MasterTable::Texts}};
    for (const auto& [w, table] : words) {
        if (w == word) {
            return table;
        }
    }
    return std::nullopt;
}

} // namespace kasszel::cli
