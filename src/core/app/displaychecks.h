#pragma once

#include "common/messages.h"
#include "settings/settingsstore.h"

#include <QSize>
#include <QString>

namespace kasszel {

// What the display checks look at when the main window first shows.
struct DisplayFacts {
    QSize screenPixels;      // device pixels
    double pixelsPerInch = 96; // 96 at 100 % scaling, 192 at 200 %
    QString shortDateFormat; // the user's short date format, e.g. "yyyy. MM. dd."
};

namespace displaytexts {
inline const QString lowResolution = QStringLiteral(
    "FIGYELEM!\rÖn olyan alacsony képernyőfelbontást használ, mellyel a program nem használható!\rA program "
    "futtatásához legalább 1024x600 képernyőfelbontás szükséges!");
inline const QString largeFonts = QStringLiteral(
    "FIGYELEM!\r\rÖn a Windows-t jelenleg nem az alapbeállítás szerinti betűmérettel használja, ezért egyes "
    "ablakok nem fognak kiférni a képernyőre, illetve egyéb megjelenítési hibákat tapasztalhat!\r\rA megjelenítési "
    "hibák elhárításához állítsa vissza a Windows-t a normál (100%-os vagy 96 DPI-s) betűméretre, majd indítsa "
    "újra számítógépét!");
QString dateFormatQuestion(const QString& format);
} // namespace displaytexts

// The short date format without spaces, as the program shows and checks it.
QString CompactDateFormat(const QString& format);

// The checks of the first showing, in order: a screen below 1024 x 600, a scaling that leaves
// less than that, and a date format that does not start with the year (each behind its own
// option; answering No to the last one turns it off).
void RunDisplayChecks(const DisplayFacts& facts, SettingsStore& settings, MessageInterface& messages);

} // namespace kasszel
