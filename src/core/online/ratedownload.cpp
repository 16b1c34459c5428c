/*
 * Downloads the central bank's yearly rate table and stores the rates the company lacks.
 * DownloadRatesOnRequest checks the right, the currencies and the year, then calls
 * DownloadExchangeRates and reports the outcome. DownloadExchangeRates builds the URL from
 * CurrenciesToFetch and the service base, writes the page to a private file, and parses it with
 * ReadRatePage. It then hands the rates to storeNewRates, which fills the RateDownloadResult
 * counters that later choose the message shown. The page file is removed on every path out.
 */
#include "ratedownload.h"

#include "common/datelimits.h"
#include "common/filehelpers.h"
#include "common/hungarianformat.h"
#include "onlineaddress.h"
#include "ratepage.h"
#include "registers/rates.h"
#include "settings/settingkeys.h"
#include "users/permissions.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace kasszel {

namespace ratedownloadmessages {
QString downloadFailed(const QString& address, const QString& folder)
{
    return QStringLiteral(
               "Az árfolyam frissítéshez szükséges fájl letöltése nem sikerült!\r\rLehetséges okok:\r"
               "- nincs aktív internetkapcsolat\r"
               "- a számítógép tűzfala blokkolja a kapcsolódást\r"
               "- a weboldal (") +
           address + QStringLiteral(") nem elérhető") + QStringLiteral("\r") + QStringLiteral("- a ") +
           folder + QStringLiteral(" könyvtárba nem rendelkezik írási jogosultsággal") +
           QStringLiteral("\r") +
           QStringLiteral(
               "- a weboldal tanúsítványa nem ellenőrizhető (hiányoznak a rendszer tanúsítványai, vagy "
               "rossz a számítógép órája)");
}

QString upToDate(int year, int alreadyStored)
{
    return QStringLiteral("Az árfolyamok naprakészek, új árfolyam nem érkezett!\rA(z) %1. év letöltött "
                          "táblázatának mind a(z) %2 árfolyama korábban már tárolásra került.")
        .arg(year)
        .arg(alreadyStored);
}

QString noRates(int year)
{
    return QStringLiteral("A letöltött táblázatban a(z) %1. évre nem található árfolyam!").arg(year);
}

QString rowsSkipped(const QStringList& rows)
{
    // For example, 25 rows show the first 20, then "... és további 5 árfolyam".
    constexpr int shown = 20;
    QString text =
        QStringLiteral("A letöltött táblázat alábbi árfolyamai hibás adat miatt nem kerültek tárolásra:");
    for (const QString& row : rows.mid(0, shown)) {
        text += QStringLiteral("\r") + row;
    }
    if (rows.size() > shown) {
        text += QStringLiteral("\r... és további %1 árfolyam").arg(rows.size() - shown);
    }
    return text;
}

QString fileUnreadable(const QString& file)
{
    return QStringLiteral("Az árfolyam frissítés a letöltött táblázat alapján nem lehetséges!\rA ") + file +
           QStringLiteral(" fájl sérült, vagy formátuma nem megfelelő!");
}
} // namespace ratedownloadmessages

namespace {
// The column holds three characters; a longer code could never be stored.
constexpr int kCurrencyLength = 3;

// "2024.01.05. EUR 1e+30" for a downloaded rate named in a message.
QString describeRate(const PageRate& rate)
{
    const QString date = rate.date.isValid() ? FormatDate(rate.date) : QStringLiteral("(érvénytelen dátum)");
    return date + QLatin1Char(' ') + rate.currency + QLatin1Char(' ') + QString::number(rate.value, 'g', 10);
}

// Why a downloaded rate cannot be stored, by the same bounds as a typed one; empty when it can.
QString rateProblem(const PageRate& rate, int year)
{
    // The checks run in order, and only the first failing one is named. A code longer than three
    // characters is refused here rather than by the database.
    if (rate.currency.isEmpty() || rate.currency.size() > kCurrencyLength) {
        return QStringLiteral("a pénznem legfeljebb 3 betűből állhat");
    }
    if (!rate.date.isValid() || rate.date.year() != year || rate.date < kEarliestAllowedDate ||
        rate.date > kLatestAllowedDate) {
        return QStringLiteral("a dátum nem a(z) %1. évre esik").arg(year);
    }
    if (!StorableRate(rate.value)) {
        return QStringLiteral("az árfolyam 0,0001 és 999999 között lehet");
    }
    return QString();
}

// Stores the rates the company lacks, in one transaction; an existing row stays as it is. A
// rate out of bounds, or one the database refuses, is left out and named; a savepoint per
// row keeps the transaction usable after a refused statement (PostgreSQL aborts it otherwise).
void storeNewRates(Database& db, const QList<PageRate>& rates, int year, RateDownloadResult* result)
{
    Transaction tx(db, Database::TxMode::Immediate);
    for (const PageRate& rate : rates) {
        if (const QString problem = rateProblem(rate, year); !problem.isEmpty()) {
            result->skipped << describeRate(rate) + QStringLiteral(": ") + problem;
            continue;
        }
        // Dereferencing is safe to rely on here because rateProblem has already required
        // StorableRate to give a value.
        const double value = *StorableRate(rate.value);
        // Each row gets its own savepoint. A refused insert rolls back only that row, and the
        // transaction can still commit the others.
        db.exec(QStringLiteral("savepoint rate_row"));
        try {
            const int added = db.execAffected(
                QStringLiteral("insert into arfolyam (devizanem, datum, ertek) values (?, ?, ?) "
                               "on conflict do nothing"),
                {rate.currency, rate.date, value});
            db.exec(QStringLiteral("release savepoint rate_row"));
            // With "on conflict do nothing", added is 1 for a new row and 0 for an existing one.
            // Every row that gets past the checks therefore counts exactly once, in stored or in
            // alreadyStored.
            result->stored += added;
            result->alreadyStored += 1 - added;
        } catch (const DbError& e) {
            // The rollback undoes the failed statement, and the release then removes the savepoint
            // name, so the next row can set it again.
            db.exec(QStringLiteral("rollback to savepoint rate_row"));
            db.exec(QStringLiteral("release savepoint rate_row"));
            result->skipped << describeRate(rate) + QStringLiteral(": ") + e.message();
        }
    }
    tx.commit();
}

// Removes the download file however the download ends.
class FileRemover {
  public:
    // Being a scoped object, it deletes the page on each return path of DownloadExchangeRates,
    // including after parsing.
    explicit FileRemover(QString path) : m_path(std::move(path)) {}
    ~FileRemover() { DeleteFileIfExists(m_path); }

  private:
    QString m_path;
};
} // namespace

QStringList CurrenciesToFetch(Database& companyDb)
{
    QSqlQuery q = companyDb.exec(QStringLiteral("select distinct penznem from penztarak"));
    QStringList out;
    while (q.next()) {
        // Codes are trimmed and upper-cased before the duplicate check, so " eur" and "EUR" give a
        // single "EUR". Those IsBaseCurrency accepts are left out.
        const QString currency = q.value(0).toString().trimmed().toUpper();
        if (!currency.isEmpty() && !IsBaseCurrency(currency) && !out.contains(currency)) {
            out.append(currency);
        }
    }
    out.sort();
    return out;
}

RateDownloadResult DownloadExchangeRates(RuntimeContext& ctx, WebClient& web, int year, bool silent,
                                         const RateDownloadOptions& options)
{
    RateDownloadResult result;
    WaitScope wait(options.wait, ratedownloadmessages::progress);
    const QStringList currencies = CurrenciesToFetch(*ctx.companyDb);
    if (currencies.isEmpty()) {
        result.failure = ratedownloadmessages::noForeignCurrency;
        return result;
    }
    const std::optional<QUrl> base = ServiceBase(*ctx.settings, settingkeys::ratePageSite, options.source);
    // When the option is not a base address, the message shows the stored text as it stands, so
    // the user sees what is wrong.
    const QString address = base ? RatePageUrl(*base, year, currencies).toString()
                                 : ctx.settings->read(settingkeys::ratePageSite);
    const QString folder = QDir::toNativeSeparators(DownloadFolder(*ctx.settings));
    const QString file = QDir(folder).filePath(QStringLiteral("arfolyam%1.htm").arg(year));
    const FileRemover remover(file);
    // A file left over from an earlier run is deleted first, because a NewOnly open fails when the
    // file already exists.
    DeleteFileIfExists(file);

    DownloadResult download;
    {
        // The scope closes the written file before it is reopened for reading. Owner-only
        // permissions and a private folder keep the page unreadable to other users while it lies
        // on disk.
        QFile target(file);
        if (!base) {
            download.error = QStringLiteral("érvénytelen internetcím: ") + address;
        } else if (!MakePrivateFolder(folder) ||
                   !target.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                                QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            download.error = QStringLiteral("a fájl nem hozható létre: ") + file;
        } else {
            download = web.fetch(RatePageUrl(*base, year, currencies), target);
            // A fetch that reported success still fails if the buffered bytes cannot reach the
            // disk.
            if (!target.flush()) {
                download.ok = false;
                download.error = QStringLiteral("a fájl írása nem sikerült: ") + file;
            }
        }
    }
    if (!download.ok) {
        // The partial page is removed at once, and wait.done() ends the wait feedback before any
        // warning is shown.
        DeleteFileIfExists(file);
        result.failure = download.error;
        wait.done();
        if (!silent) {
            ctx.messages->showWarning(ratedownloadmessages::downloadFailed(address, folder));
        }
        return result;
    }

    QFile page(file);
    if (!page.open(QIODevice::ReadOnly)) {
        result.failure = ratedownloadmessages::fileUnreadable(file);
        wait.done();
        if (!silent) {
            ctx.messages->showWarning(result.failure);
        }
        return result;
    }
    const QList<PageRate> rates = ReadRatePage(page);
    page.close();
    // pageRates counts every rate the parser produced, including those storeNewRates will skip. It
    // is therefore the page's count, not the stored count.
    result.fetched = true;
    result.pageRates = int(rates.size());
    storeNewRates(*ctx.companyDb, rates, year, &result);
    wait.done();
    if (!silent && !result.skipped.isEmpty()) {
        ctx.messages->showWarning(ratedownloadmessages::rowsSkipped(result.skipped));
    }
    return result;
}

RateDownloadResult DownloadRatesOnRequest(RuntimeContext& ctx, WebClient& web, std::optional<int> year,
                                          const RateDownloadOptions& options)
{
    RateDownloadResult result;
    // Checks run in order: the right first, then a foreign currency, then the year. Each one that
    // fails warns the user and returns without downloading.
    if (!ProceedOrWarn(CheckPermission(ctx, permcodes::newRate), *ctx.messages)) {
        result.failure = permissionmessages::denied;
        return result;
    }
    if (CurrenciesToFetch(*ctx.companyDb).isEmpty()) {
        ctx.messages->showWarning(ratedownloadmessages::noForeignCurrency);
        result.failure = ratedownloadmessages::noForeignCurrency;
        return result;
    }
    if (!year) {
        ctx.messages->showWarning(ratedownloadmessages::noYear);
        result.failure = ratedownloadmessages::noYear;
        return result;
    }
    result = DownloadExchangeRates(ctx, web, *year, false, options);
    // Only one message is shown. Any new rate means "done". Otherwise, rates already present mean
    // "up to date". Otherwise, an empty page means "no rates". A fetch whose rates were all
    // skipped gets no message here, since the skipped-rows warning has already been shown.
    if (result.anyStored()) {
        ctx.messages->showInfo(ratedownloadmessages::done);
    } else if (result.fetched && result.alreadyStored > 0) {
        ctx.messages->showInfo(ratedownloadmessages::upToDate(*year, result.alreadyStored));
    } else if (result.fetched && result.pageRates == 0) {
        ctx.messages->showInfo(ratedownloadmessages::noRates(*year));
    }
    return result;
}

} // namespace kasszel
