// kasszel-cli words AMOUNT / kasszel-cli format DECIMALS AMOUNT: the amount in words and the
// formatted amount as printed on vouchers and lists.
#include "command.h"

#include "common/amountformat.h"
#include "common/amountwords.h"
#include "common/money.h"

#include <optional>

namespace kasszel::cli {

namespace {
// A typed amount with a point or a comma as decimal separator (spaces between digit groups
// are allowed); at most four decimals.
std::optional<Money> parseAmount(const QString& text)
{
    return Money::parse(text, QLatin1Char(','));
}

const QString wordsUsage = QStringLiteral("words AMOUNT");
const QString formatUsage = QStringLiteral("format DECIMALS(0-4) AMOUNT");

int runWords(const QStringList& args)
{
    if (args.size() != 1) {
        return usageError(wordsUsage);
    }
    const std::optional<Money> amount = parseAmount(args.at(0));
    if (!amount) {
        err(QStringLiteral("Érvénytelen összeg: ") + args.at(0));
        return usageError(wordsUsage);
    }
    out(AmountInWords(*amount));
    return Ok;
}

int runFormat(const QStringList& args)
{
    if (args.size() != 2) {
        return usageError(formatUsage);
    }
    bool ok = false;
    const int decimals = args.at(0).toInt(&ok);
    if (!ok || decimals < 0 || decimals > Money::kDecimals) {
        err(QStringLiteral("Érvénytelen tizedesjegyszám: ") + args.at(0));
        return usageError(formatUsage);
    }
    const std::optional<Money> amount = parseAmount(args.at(1));
    if (!amount) {
        err(QStringLiteral("Érvénytelen összeg: ") + args.at(1));
        return usageError(formatUsage);
    }
    out(FormatAmount(decimals, *amount));
    return Ok;
}

const CommandRegistration wordsCommand({QStringLiteral("words"), wordsUsage, runWords});
const CommandRegistration formatCommand({QStringLiteral("format"), formatUsage, runFormat});
} // namespace

} // namespace kasszel::cli
