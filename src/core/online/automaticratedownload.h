#pragma once

#include "context/runtimecontext.h"
#include "ratedownload.h"

#include <QDateTime>
#include <functional>

namespace kasszel {

// The time of day the rules below read; tests set it.
using Clock = std::function<QDateTime()>;

// The automatic download of the current year's rates for a company whose automatic option is
// on and whose user may record rates. Company entry calls it forced, with the context's
// rateRetryCount set to 0. The main window calls it unforced before its windows: it then runs
// only while a retry is pending, the first retry from 11:45 and the last from 12:00, because
// the central bank publishes the day's rates around noon. After a download the retry count
// is cleared when the last retry ran, on a Sunday, or when today's rate is there; otherwise
// it goes up by one. Nothing is ever told to the user and no error leaves this function.
void AutomaticRateDownload(RuntimeContext& ctx, WebClient& web, bool forced, const Clock& clock = {},
                           const WaitFeedback& wait = {});

} // namespace kasszel
