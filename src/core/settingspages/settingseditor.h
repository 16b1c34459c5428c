#pragma once

#include "common/messages.h"
#include "context/runtimecontext.h"
#include "settings/option.h"

#include <QHash>
#include <QString>

namespace kasszel {

namespace settingsmessages {
inline const QString wideMargins =
    QStringLiteral("A szélsőséges margó beállítás hibás nyomtatáshoz vezethet! Biztos benne, hogy elmenti a "
                   "megadott margó beállításokat?");
inline const QString backupFolderHint = QStringLiteral(
    "A hely megváltoztatásához a megnyíló ablakban jelölje ki az automatikus mentések új helyét, "
    "majd kattintson a Megnyitás gombra!");
} // namespace settingsmessages

// One category of the settings window: its values as stored, the rules of saving them and
// the right that guards it. The window and `kasszel-cli settings` both go through it, so both
// refuse and ask the same things.
class SettingsEditor {
  public:
    SettingsEditor(RuntimeContext& ctx, MessageInterface& messages);

    // Checks the page's right (a refusal is shown and nothing is loaded), then reads every
    // option of the page. False when refused.
    bool open(OptionPage page);
    OptionPage page() const { return m_page; }

    // The value of an option of the open page, in its stored form.
    QString value(const Option& option) const;
    void setValue(const Option& option, const QString& value);
    // The value the page was opened with.
    QString loadedValue(const Option& option) const;

    // An option left out of the page as things stand (the backup count and folder while the
    // automatic backup is off; the vouchers per sheet on A5 paper).
    bool isInactive(const Option& option) const;

    // Checks and writes the page: the first refused value is shown and `failedOption` names it;
    // a question answered No saves nothing. The runtime context takes the new navigation and
    // grid font size. True when everything was written.
    bool save();
    const Option* failedOption() const { return m_failed; }

  private:
    QString read(const Option& option) const;
    bool write(const Option& option, const QString& value);
    void normalise();
    bool check();
    bool confirm();
    void applyToContext();

    RuntimeContext& m_ctx;
    MessageInterface& m_messages;
    OptionPage m_page = OptionPage::None;
    QHash<const Option*, QString> m_loaded;
    QHash<const Option*, QString> m_values;
    const Option* m_failed = nullptr;
};

} // namespace kasszel
