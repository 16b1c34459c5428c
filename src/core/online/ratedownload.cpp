#include "ratedownload.h"

#include "common/filehelpers.h"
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
           QStringLiteral("- az Internet Explorer böngésző Kapcsolat nélküli módba van állítva");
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

// Stores the rates the company lacks, in one transaction; an existing row stays as it is.
int storeNewRates(Database& db, const QList<PageRate>& rates)
{
    Transaction tx(db, Database::TxMode::Immediate);
    int stored = 0;
    for (const PageRate& rate : rates) {
        if (rate.currency.size() > kCurrencyLength) {
            continue;
        }
        stored +=
            db.execAffected(QStringLiteral("insert into arfolyam (devizanem, datum, ertek) values (?, ?, ?) "
                                           "on conflict do nothing"),
                            {rate.currency, rate.date, rate.value});
    }
    tx.commit();
    return stored;
}

// Removes the download file however the download ends.
class FileRemover {
  public:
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
    const QString address = base ? RatePageUrl(*base, year, currencies).toString()
                                 : ctx.settings->read(settingkeys::ratePageSite);
    const QString folder = QDir::toNativeSeparators(DownloadFolder(*ctx.settings));
    const QString file = QDir(folder).filePath(QStringLiteral("arfolyam%1.htm").arg(year));
    const FileRemover remover(file);
    DeleteFileIfExists(file);

    DownloadResult download;
    {
        QFile target(file);
        if (!base) {
            download.error = QStringLiteral("érvénytelen internetcím: ") + address;
        } else if (!MakePrivateFolder(folder) ||
                   !target.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                                QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            download.error = QStringLiteral("a fájl nem hozható létre: ") + file;
        } else {
            download = web.fetch(RatePageUrl(*base, year, currencies), target);
            if (!target.flush()) {
                download.ok = false;
                download.error = QStringLiteral("a fájl írása nem sikerült: ") + file;
            }
        }
    }
    if (!download.ok) {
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
    const QList<PageRate> rates = ReadRatePage(page.readAll());
    page.close();
    result.fetched = true;
    result.stored = storeNewRates(*ctx.companyDb, rates);
    return result;
}

RateDownloadResult DownloadRatesOnRequest(RuntimeContext& ctx, WebClient& web, std::optional<int> year,
                                          const RateDownloadOptions& options)
{
    RateDownloadResult result;
    if (!CheckPermission(ctx, *ctx.messages,
                         MasterDataPermissionCode(QStringLiteral("ARFOLYAM"), permcodes::suffixNew))) {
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
    if (result.anyStored()) {
        ctx.messages->showInfo(ratedownloadmessages::done);
    }
    return result;
}

} // namespace kasszel
