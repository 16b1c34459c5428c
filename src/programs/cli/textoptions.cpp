/*
 * Reads the four voucher text criteria (a text and a match mode each) from the options through one
 * table, kOptions. Each row of the table pairs an option name with its length limit and a pointer
 * to the member it fills. ReadVoucherTextOptions walks the table in order, reading the mode before
 * the text, and stops at the first bad value, so options already read stay written into `texts`.
 * VoucherTextOptionNames derives the accepted names from the same table, which keeps the two in
 * step.
 */
#include "textoptions.h"

#include "common/voucherlengths.h"

#include <optional>

namespace kasszel::cli {

namespace {
struct TextOption {
    QString name;
    int maxLength;
    // A pointer to a member lets one loop reach partner, document, title and text alike.
    TextCriteria VoucherTextCriteria::*criteria;
};

const TextOption kOptions[] = {
    {QStringLiteral("partner"), voucherlengths::kPartner, &VoucherTextCriteria::partner},
    {QStringLiteral("document"), voucherlengths::kDocument, &VoucherTextCriteria::document},
    {QStringLiteral("title"), voucherlengths::kTitle, &VoucherTextCriteria::title},
    {QStringLiteral("text"), voucherlengths::kText, &VoucherTextCriteria::text},
};

std::optional<TextMatch> matchMode(const QString& text)
{
    // Trimmed and lowercased, so "Contains " is accepted.
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("starts")) {
        return TextMatch::StartsWith;
    }
    if (t == QLatin1String("equals")) {
        return TextMatch::Equals;
    }
    if (t == QLatin1String("contains")) {
        return TextMatch::Contains;
    }
    return std::nullopt;
}
} // namespace

bool ReadVoucherTextOptions(const OptionList& o, VoucherTextCriteria& texts, QString* error)
{
    for (const TextOption& t : kOptions) {
        TextCriteria& criteria = texts.*t.criteria;
        const QString modeName = t.name + QStringLiteral("-match");
        if (o.has(modeName)) {
            const std::optional<TextMatch> mode = matchMode(o.value(modeName));
            if (!mode) {
                *error = QStringLiteral("A(z) --%1 értéke starts, equals vagy contains lehet.").arg(modeName);
                return false;
            }
            criteria.mode = *mode;
        }
        if (o.has(t.name)) {
            const QString text = o.value(t.name);
            // The untrimmed text is measured in UTF-16 code units, so surrounding spaces count
            // toward the limit and are kept in the criterion.
            if (text.size() > t.maxLength) {
                *error = QStringLiteral("A(z) --%1 értéke legfeljebb %2 karakter lehet.")
                             .arg(t.name)
                             .arg(t.maxLength);
                return false;
            }
            criteria.text = text;
        }
    }
    return true;
}

const QStringList& VoucherTextOptionNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const TextOption& t : kOptions) {
            list << t.name << t.name + QStringLiteral("-match");
        }
        return list;
    }();
    return names;
}

} // namespace kasszel::cli
