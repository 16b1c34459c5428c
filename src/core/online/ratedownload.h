#pragma once

#include "context/runtimecontext.h"
#include "waitfeedback.h"
#include "webclient.h"

#include <QStringList>
#include <optional>

namespace kasszel {

namespace ratedownloadmessages {
inline const QString progress = QStringLiteral("MNB árfolyamok letöltése internetről...");
QString downloadFailed(const QString& address, const QString& folder);
QString fileUnreadable(const QString& file);
// A second download of a year that brought nothing new.
QString upToDate(int year, int alreadyStored);
QString noRates(int year);
// The downloaded rates left out, one a line (the first twenty).
QString rowsSkipped(const QStringList& rows);
inline const QString noForeignCurrency =
    QStringLiteral("A pénztárakhoz rendelt pénznemek között nem található külföldi valutanem, így az "
                   "árfolyamok frissítése nem lehetséges!");
inline const QString noYear = QStringLiteral("Kérem, válassza ki a tárgyévet!");
inline const QString done = QStringLiteral("Az árfolyamok frissítése sikeresen befejeződött!");
} // namespace ratedownloadmessages

struct RateDownloadResult {
    bool fetched = false;  // the page was downloaded and read
    int pageRates = 0;     // the rates the page held
    int stored = 0;        // new rates stored
    int alreadyStored = 0; // rates of the page the company already had
    QStringList skipped;   // rates out of bounds, each with its date, currency, value and reason
    QString failure;       // why nothing was fetched, for the command-line tool
    bool anyStored() const { return stored > 0; }
};

struct RateDownloadOptions {
    QString source; // a base address for this run instead of the stored one
    WaitFeedback wait;
};

// The currencies of the company's cash registers other than the forint, in upper case.
QStringList CurrenciesToFetch(Database& companyDb);

// Downloads the central bank's table of `year` for the registers' currencies and stores every
// rate the company does not have yet. The page is written to "arfolyam<year>.htm" in the
// download folder and removed again when read. Unless silent, a download or a file that
// fails is told with its warning. Stored rates are written in one transaction.
RateDownloadResult DownloadExchangeRates(RuntimeContext& ctx, WebClient& web, int year, bool silent,
                                         const RateDownloadOptions& options = {});

// The master data window's "MNB árfolyamok letöltése internetről" (and `rates download` of
// the command-line tool): the right "ARFOLYAM_UJ", a foreign currency and a year are checked
// first, and a download that stored rates is told. True when rates were stored.
RateDownloadResult DownloadRatesOnRequest(RuntimeContext& ctx, WebClient& web, std::optional<int> year,
                                          const RateDownloadOptions& options = {});

} // namespace kasszel
