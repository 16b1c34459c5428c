#pragma once

#include "settingsstore.h"

#include <QList>
#include <QString>

namespace kasszel {

// The page of the settings window an option is edited on; None: the program keeps it itself
// (remembered choices, connection values) and neither the window nor the command line edits it.
// Chart: the chart window's own choices, changed in that window and by the command line.
enum class OptionPage { None, CompanyAddress, General, Printer, Colours, Handling, Voucher, Chart };

// What a value may be, which also decides the control that edits it.
enum class OptionType {
    Text,         // any text up to `maximum` characters (0: any length)
    Flag,         // "1" checked, "0" not
    InvertedFlag, // "0" checked, "1" not
    Number,       // a whole number from `minimum` to `maximum`
    Choice,       // one of `choices`
    Parts,        // the concatenation of some of `choices`, in their order (check boxes)
    Colour,       // a Windows 0x00BBGGRR colour as a decimal number
    Folder,       // an existing folder
    Font,         // a font family
    Printer,      // a printer name, "Default" for the system's default
    Tray,         // a paper tray name, "Default" for the printer's default
};

struct OptionChoice {
    QString value; // as stored
    QString label; // as shown
};

// One option: where it is stored, its default, what values it takes and where it is edited.
// The program's options are the constants of settingkeys.h; AllOptions() lists them.
struct Option : SettingKey {
    OptionPage page = OptionPage::None;
    OptionType type = OptionType::Text;
    QString caption;             // the control's caption on its page
    int minimum = 0;             // Number
    int maximum = 0;             // Number: the largest value; Text: the longest length (0: any)
    QList<OptionChoice> choices; // Choice, Parts
    QString shownWhenUnknown; // Choice: the value shown for a stored value not in the list (empty: the first)
    QString limitMessage;     // the refusal of a value beyond the limits; empty: a general one
    bool secret = false;      // a password: never shown, listed or written to a message

    Option onPage(OptionPage p, const QString& controlCaption) const;
    Option flag() const;
    Option invertedFlag() const;
    Option number(int least, int most, const QString& message = QString()) const;
    Option text(int longest, const QString& message = QString()) const;
    Option choice(const QList<OptionChoice>& values, const QString& unknownShowsAs = QString()) const;
    Option parts(const QList<OptionChoice>& values) const;
    Option ofType(OptionType t) const;
    Option secretValue() const;
    Option inSection(const QString& s) const;

    bool isCompanyWide() const { return scope == SettingScope::Company; }
    // The section and key as one name: "Színek/Aktuális sor"; a root or company key alone.
    QString qualifiedName() const;
    // The choice a stored value selects: its own, `shownWhenUnknown`, or the first one.
    int choiceIndex(const QString& stored) const;
    // Whether a Parts value holds a part.
    bool hasPart(const QString& stored, const QString& part) const;
};

Option UserOption(const QString& section, const QString& key, const QString& defaultValue);
Option MachineOption(const QString& key, const QString& defaultValue);
Option CompanyOption(const QString& key, const QString& defaultValue);

// The refusal of a value for an option, in Hungarian; empty when the value is allowed. A
// folder must exist.
QString OptionValueError(const Option& option, const QString& value);

// Every option of the program, each once, in the order of the settings window's pages.
const QList<const Option*>& AllOptions();
// The options edited on a page, in their order.
QList<const Option*> OptionsOfPage(OptionPage page);
// The option of a key ("Navigálás") or of a qualified name ("Beállítások/Navigálás"); null when
// there is none, or when a bare key names options of several sections.
const Option* FindOption(const QString& name);

} // namespace kasszel
