#pragma once

#include "common/messages.h"
#include "settings/settingsstore.h"

#include <QSize>
#include <QString>

namespace kasszel {

// What the display checks look at when the main window first shows.
struct DisplayFacts {
    QSize screenPixels;        // device pixels
    double pixelsPerInch = 96; // 96 at 100 % scaling, 192 at 200 %
};

namespace displaytexts {
inline const QString lowResolution = QStringLiteral(
    "FIGYELEM!\rÖn olyan alacsony képernyőfelbontást használ, mellyel a program nem használható!\rA program "
    "futtatásához legalább 1024x600 képernyőfelbontás szükséges!");
inline const QString largeScaling = QStringLiteral(
    "FIGYELEM!\r\rA képernyő jelenleg nagyított (100%-nál nagyobb) méretezéssel működik, ezért egyes ablakok "
    "nem "
    "fognak kiférni a képernyőre, illetve egyéb megjelenítési hibákat tapasztalhat!\r\rA megjelenítési hibák "
    "elhárításához állítsa a kijelző méretezését a rendszer beállításaiban 100%-ra, vagy használjon nagyobb "
    "felbontású képernyőt!");
} // namespace displaytexts

// The checks of the first showing, each behind its own option: a screen below 1024 x 600, and a
// scaling that leaves less than that. Dates and amounts are the program's own Hungarian
// formats, so the system's regional settings need no check.
void RunDisplayChecks(const DisplayFacts& facts, SettingsStore& settings, MessageInterface& messages);

} // namespace kasszel
