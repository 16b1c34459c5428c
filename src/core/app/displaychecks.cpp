/*
 * Runs the first-showing display checks. Each one reads a DisplayFacts value, is gated by its own
 * settings flag and warns through MessageInterface. Only the date-format check writes a setting
 * back: answering No turns its flag off.
 */
#include "displaychecks.h"

#include "settings/settingkeys.h"

#include <cmath>

namespace kasszel {

QString displaytexts::dateFormatQuestion(const QString& format)
{
    return QStringLiteral("A Windows jelenlegi dátumformátuma (") + format +
           QStringLiteral(") eltér a magyar dátumformátumtól (yyyy.MM.dd.)!") + QStringLiteral("\r") +
           QStringLiteral("Módosítsa a Windows területi beállítását, amennyiben szeretné, hogy a dátumok "
                          "megjelenítése év-hó-nap szerint történjen!") +
           QStringLiteral("\r\r") +
           QStringLiteral("Szeretné, hogy ez az üzenet a program következő indulásakor is megjelenjen?");
}

QString CompactDateFormat(const QString& format)
{
    QString f = format;
    // Only spaces are removed, so "yyyy. MM. dd." becomes "yyyy.MM.dd.". That compact form is both
    // shown in the question and tested for a leading year.
    f.remove(QLatin1Char(' '));
    return f;
}

void RunDisplayChecks(const DisplayFacts& facts, SettingsStore& settings, MessageInterface& messages)
{
    const int width = facts.screenPixels.width();
    const int height = facts.screenPixels.height();
    if ((width < 1024 || height < 600) && settings.readFlag(settingkeys::checkResolution)) {
        messages.showWarning(displaytexts::lowResolution);
    }
    // Example: 192 ppi gives a scale of 2, and 2 * 1024 = 2048 >= 1920, so a 1920x1080 screen is
    // warned. At 144 ppi, 1536 < 1920 and 900 < 1080, so there is no warning. Equality also warns.
    const double scale = facts.pixelsPerInch / 96.0;
    if (facts.pixelsPerInch > 96 &&
        (std::lround(scale * 1024) >= width || std::lround(scale * 600) >= height) &&
        settings.readFlag(settingkeys::checkDpi)) {
        messages.showWarning(displaytexts::largeFonts);
    }
    const QString format = CompactDateFormat(facts.shortDateFormat);
    // Upper-casing lets "yyyy" and "YY" pass, while "dd.MM.yyyy" is asked about.
    if (!format.toUpper().startsWith(QLatin1String("YY")) && settings.readFlag(settingkeys::checkDateFormat)) {
        if (!messages.askYes(displaytexts::dateFormatQuestion(format), captions::attention)) {
            settings.writeFlag(settingkeys::checkDateFormat, false);
        }
    }
}

} // namespace kasszel
