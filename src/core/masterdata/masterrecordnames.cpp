// The master record editor's names (partners, titles, texts).
#include "masterrecordeditor.h"

#include "context/runtimecontext.h"

#include <QSqlQuery>

namespace kasszel {

namespace {
// The per-table words of the name checks.
struct NameTexts {
    QString empty;
    QString bothQuestion;
    QString exists;
};
// Picks the refusal texts and the confirmation question for a name table. Partners and titles get
// their own noun, and every other table, texts included, falls to the generic "megnevezés"
// wording.
NameTexts nameTexts(MasterTable table)
{
    const QString question =
        QStringLiteral("Biztos benne, hogy mindig ez a %1 kerüljön felajánlásra bevétel és kiadás "
                       "rögzítése esetén is?");
    const QString exists = QStringLiteral("Ilyen nevű %1 már szerepel a nyilvántartásban!");
    switch (table) {
    case MasterTable::Partners:
        return {QStringLiteral("Kérem, adja meg a partner nevét!"), question.arg(QStringLiteral("partner")),
                exists.arg(QStringLiteral("partner"))};
    case MasterTable::Titles:
        return {QStringLiteral("Kérem, adja meg a jogcím nevét!"), question.arg(QStringLiteral("jogcím")),
                exists.arg(QStringLiteral("jogcím"))};
    default:
        return {QStringLiteral("Kérem, adja meg a megnevezést!"), question.arg(QStringLiteral("megnevezés")),
                exists.arg(QStringLiteral("megnevezés"))};
    }
}
} // namespace

void MasterRecordEditor::loadName(const QSqlQuery& row)
{
    m_fields.name = row.value(QStringLiteral("megnevezes")).toString();
    const QString type = row.value(QStringLiteral("tipus")).toString().trimmed();
    // The offer code is the first character of the trimmed "tipus" column; a blank or null column
    // reads as 'M'.
    m_fields.offer = type.isEmpty() ? QLatin1Char('M') : type.at(0);
}

QString MasterRecordEditor::nameInputProblem() const
{
    const int maxName = MasterNameLength(m_table);
    // Only the length is checked here, on the trimmed name, so spaces around it never count toward
    // the table's limit; emptiness is left to checkName.
    if (m_fields.name.trimmed().size() > maxName) {
        return QStringLiteral("A név legfeljebb %1 karakter lehet!").arg(maxName);
    }
    return QString();
}

std::optional<MasterRecordEditor::SaveOutcome> MasterRecordEditor::checkName()
{
    const NameTexts texts = nameTexts(m_table);
    // The checks run cheapest first: an empty name, then the confirmation question, and the
    // database lookup for a duplicate name last.
    if (m_fields.name.isEmpty()) {
        return refuse(texts.empty, Field::Name);
    }
    if (m_fields.isDefault && m_fields.offer == QLatin1Char('M') &&
        !m_ctx.messages->askYes(texts.bothQuestion)) {
        // A declined question returns an outcome that, unlike refuse, carries no message and
        // points at the offer field.
        return SaveOutcome{false, Field::Offer, QString(), 0};
    }
    if (nameExists()) {
        return refuse(texts.exists, Field::Name);
    }
    return std::nullopt;
}

MasterRecordEditor::Columns MasterRecordEditor::nameColumns() const
{
    // The offer code goes out as a one-character string.
    return {{QStringLiteral("tipus"), QString(m_fields.offer)},
            {QStringLiteral("megnevezes"), m_fields.name},
            {QStringLiteral("alapertelmezett"), defaultMark(m_fields.isDefault)}};
}

} // namespace kasszel
