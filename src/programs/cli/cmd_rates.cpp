// kasszel-cli rates download: the central bank's rates of a year for the company's foreign
// currencies, under the same checks as the master data window's download button.
#include "cashbooksession.h"
#include "command.h"
#include "common/datelimits.h"
#include "online/ratedownload.h"

namespace kasszel::cli {

namespace {
const QString usage = QStringLiteral("rates download YEAR [--source URL]  ") + kSessionUsage;

// The year is the second positional word. It must parse as a count and fall within the years of
// the allowed date limits; otherwise the command fails with BadUsage, as for a malformed year.
int downloadRates(RuntimeContext& ctx, const OptionList& o)
{
    const std::optional<int> year = parseCount(o.positional().at(1));
    if (!year || *year < kEarliestAllowedDate.year() || *year > kLatestAllowedDate.year()) {
        err(QStringLiteral("Hibás év: ") + o.positional().at(1));
        return BadUsage;
    }
    RateDownloadOptions options;
    options.source = o.value(QStringLiteral("source"));
    WebClient web;
    // The checked std::optional itself is handed over, not the unwrapped int.
    const RateDownloadResult result = DownloadRatesOnRequest(ctx, web, year, options);
    // When nothing was fetched and no failure text came back, no message is printed here, but the
    // exit code is still Failed.
    if (!result.fetched) {
        if (!result.failure.isEmpty()) {
            err(QStringLiteral("Az árfolyamok letöltése nem sikerült: ") + result.failure);
        }
        return Failed;
    }
    // On success only the number of stored rates goes to standard output, which keeps it easy to
    // read from a script.
    out(QString::number(result.stored));
    return Ok;
}

int runRates(const QStringList& args)
{
    // --source is the only value option and there are no flags. Any first word other than
    // "download" gets the usage error.
    return runInCompany(
        args, usage, {QStringLiteral("source")}, {},
        [](RuntimeContext& ctx, const OptionList& o) {
            if (o.positional().first() != QLatin1String("download")) {
                return usageError(usage);
            }
            return downloadRates(ctx, o);
        },
        2);
}

const CommandRegistration reg{
    Command{QStringLiteral("rates"), usage, [](const QStringList& a) { return runRates(a); }}};
} // namespace

} // namespace kasszel::cli
