/*
 * Trims a caption from the end, adding "...", until the caller's fit test passes.
 */
#include "textfit.h"

namespace kasszel {

QString CutWithEllipsis(const QString& full, const std::function<bool(const QString&)>& fits)
{
    QString kept = full;
    QString shown = full;
    while (!kept.isEmpty() && !fits(shown)) {
        kept.chop(1);
        shown = kept + QStringLiteral("...");
    }
    return shown;
}

} // namespace kasszel
