#pragma once

#include <QChar>
#include <QString>

namespace kasszel {

// The first character upper-cased, the rest unchanged ("május 5." -> "Május 5.").
QString Capitalize(const QString& text);

// A yes/no option as the settings store keeps it: "1" or "0".
QString FlagText(bool flag);

// The part before the first `separator`, empty when there is none.
QString TextBefore(const QString& text, QChar separator);
// The part after the first `separator`, the whole text when there is none.
QString TextAfter(const QString& text, QChar separator);

// Every CR LF, then LF CR, then lone LF and CR replaced by one space, so memo text fits a
// single-line column.
QString LinesToSpaces(const QString& text);

// A typed text as it is stored: line breaks become spaces (LinesToSpaces), every other control
// character (C0, DEL, C1) is dropped, and the ends are trimmed. Control characters have no
// place in names and numbers, and would travel raw into exported files.
QString CleanStoredText(const QString& text);

// The stored printer (or tray) name "Default" is shown as "Alapértelmezett" and the shown
// "Alapértelmezett" is stored back as "Default"; any other name passes unchanged.
QString PrinterDisplayName(const QString& name);

} // namespace kasszel
