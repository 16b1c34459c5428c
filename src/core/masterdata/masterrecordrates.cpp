// The master record editor's exchange rates.
#include "masterrecordeditor.h"

#include "common/datelimits.h"
#include "context/runtimecontext.h"
#include "db/inspection.h"
#include "registers/rates.h"

#include <QSqlQuery>

namespace kasszel {

bool MasterRecordEditor::loadCurrencies()
{
    // Collects each distinct currency held by a register, leaving out forint written as "Ft" or
    // "HUF"; a rate can only be recorded for one of these.
    QSqlQuery q = db().exec(QStringLiteral("select distinct penznem from penztarak where penznem<>'Ft' and "
                                           "penznem<>'HUF' order by penznem"));
    while (q.next()) {
        m_currencies << q.value(0).toString();
    }
    // With no such register there is nothing to rate, so the warning is shown and false tells the
    // caller to stop.
    if (m_currencies.isEmpty()) {
        m_ctx.messages->showWarning(
            QStringLiteral("Árfolyam rögzítése előtt vigyen fel legalább egy valutás pénztárt!"));
        return false;
    }
    return true;
}

void MasterRecordEditor::loadRate(const QSqlQuery& row)
{
    m_fields.date = row.value(QStringLiteral("datum")).toDate();
    m_fields.currency = row.value(QStringLiteral("devizanem")).toString();
    m_fields.rate = row.value(QStringLiteral("ertek")).toDouble();
}

void MasterRecordEditor::newRate()
{
    MasterRecordFields& f = m_fields;
    f.rate = m_hasPreset ? m_presetRate : 0.0;
    // A preset currency is used only when a register still holds it; otherwise the first listed
    // one is used, which needs m_currencies filled by a successful loadCurrencies.
    f.currency =
        m_hasPreset && m_currencies.contains(m_presetCurrency) ? m_presetCurrency : m_currencies.first();
    f.date = m_hasPreset && m_presetDate.isValid() ? m_presetDate : m_today;
}

QString MasterRecordEditor::rateInputProblem() const
{
    const MasterRecordFields& f = m_fields;
    if (!f.date.isValid() || f.date < kEarliestAllowedDate || f.date > m_today) {
        return QStringLiteral("Az árfolyam dátuma 1980.01.01. és a mai nap közé kell essen!");
    }
    if (!m_currencies.contains(f.currency)) {
        return QStringLiteral("Ehhez a pénznemhez nem tartozik valutás pénztár!");
    }
    // The test is written as a negation so that a NaN rate, which fails every comparison, is
    // refused too.
    if (!(f.rate <= kMaxExchangeRate)) {
        return QStringLiteral("Az árfolyam legfeljebb 999999 lehet!");
    }
    // Stored with four decimals: a positive rate that would be kept as 0 is refused here.
    if (f.rate > 0.0 && !StorableRate(f.rate)) {
        return QStringLiteral("Az árfolyam legalább 0,0001 kell legyen!");
    }
    return QString();
}

std::optional<MasterRecordEditor::SaveOutcome> MasterRecordEditor::checkRate()
{
    const MasterRecordFields& f = m_fields;
    // What is stored is the rate to four decimals: one that rounds to 0 is no rate.
    if (RoundTo(4, f.rate) <= 0.0) {
        return refuse(QStringLiteral("Kérem, adja meg az árfolyamot!"), Field::Rate);
    }
    // id<>? leaves the edited row itself out, so re-saving an existing rate under its own date and
    // currency is not taken for a duplicate.
    if (CountRows(db(), QStringLiteral("id"), QStringLiteral("arfolyam"),
                  QStringLiteral("id<>? and devizanem=? and datum=?"), {m_id, f.currency, f.date}) > 0) {
        return refuse(QStringLiteral("A megadott dátummal ehhez a pénznemhez már rendelt árfolyamot!"),
                      Field::Date);
    }
    // The currency list was read when the editor opened; this recounts the registers of that
    // currency at save time.
    if (CountRows(db(), QStringLiteral("id"), QStringLiteral("penztarak"), QStringLiteral("penznem=?"),
                  {f.currency}) == 0) {
        return refuse(
            QStringLiteral("Ezt a pénznemet időközben egy másik felhasználó törölte a rendszerből!"),
            Field::Currency);
    }
    return std::nullopt;
}

MasterRecordEditor::Columns MasterRecordEditor::rateColumns() const
{
    // The value is rounded to four decimals, as checkRate judged it: 1.23456 is stored as 1.2346.
    return {{QStringLiteral("devizanem"), m_fields.currency},
            {QStringLiteral("datum"), m_fields.date},
            {QStringLiteral("ertek"), RoundTo(4, m_fields.rate)}};
}

} // namespace kasszel
