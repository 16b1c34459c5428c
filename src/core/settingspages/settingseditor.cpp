/*
 * Edits one settings page at a time. open() checks the page's right, then loads each option of the
 * page into two maps keyed by option address: company-wide options come from the company database
 * and the rest from the settings store. Callers change the working copy through setValue(), while
 * the loaded map keeps what was read. save() runs normalise, check and confirm in that order, then
 * writes the options one by one. Only after every write succeeds does the working copy become the
 * loaded one and the runtime context take the new values. m_failed names the option that stopped a
 * save.
 */
#include "settingseditor.h"

#include "db/companysettings.h"
#include "settings/settingkeys.h"
#include "settingspages.h"
#include "users/permissions.h"

namespace kasszel {

namespace {
// Lists print badly beyond this much of top and bottom margin together (millimetres).
constexpr int kMarginWarningSum = 100;

QString oneLine(QString text)
{
    // CRLF is replaced first, so a Windows line break becomes one space instead of two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.trimmed();
}
} // namespace

SettingsEditor::SettingsEditor(RuntimeContext& ctx, MessageInterface& messages)
    : m_ctx(ctx), m_messages(messages)
{
}

bool SettingsEditor::open(OptionPage page)
{
    if (!ProceedOrWarn(CheckPermission(m_ctx, SettingsPageOf(page).permission), m_messages)) {
        return false;
    }
    m_page = page;
    m_loaded.clear();
    m_failed = nullptr;
    // Both maps are keyed by the address of each Option, so value() and setValue() must be given
    // the same objects that OptionsOfPage returns.
    for (const Option* option : OptionsOfPage(page)) {
        m_loaded.insert(option, read(*option));
    }
    m_values = m_loaded;
    return true;
}

QString SettingsEditor::value(const Option& option) const
{
    Q_ASSERT(m_values.contains(&option));
    return m_values.value(&option);
}

void SettingsEditor::setValue(const Option& option, const QString& value)
{
    Q_ASSERT(m_values.contains(&option));
    m_values.insert(&option, value);
}

QString SettingsEditor::loadedValue(const Option& option) const
{
    return m_loaded.value(&option);
}

bool SettingsEditor::isInactive(const Option& option) const
{
    // Inactivity follows the current working values, not the loaded ones, so switching the backup
    // mode on the page takes effect before saving.
    if (&option == &settingkeys::automaticBackupFiles || &option == &settingkeys::automaticBackupPath) {
        return value(settingkeys::automaticBackupMode) == QLatin1String("0");
    }
    if (&option == &settingkeys::vouchersPerSheet) {
        return value(settingkeys::paperType) == QLatin1String("A5");
    }
    return false;
}

bool SettingsEditor::save()
{
    m_failed = nullptr;
    normalise();
    if (!check() || !confirm()) {
        return false;
    }
    // Options are written in page order. A failed company write stops the loop, leaving earlier
    // options written and m_loaded unchanged.
    for (const Option* option : OptionsOfPage(m_page)) {
        if (!write(*option, m_values.value(option))) {
            return false;
        }
    }
    m_loaded = m_values;
    applyToContext();
    return true;
}

QString SettingsEditor::read(const Option& option) const
{
    if (option.isCompanyWide()) {
        return ReadCompanySetting(*m_ctx.companyDb, option);
    }
    return m_ctx.settings->read(option);
}

bool SettingsEditor::write(const Option& option, const QString& value)
{
    if (option.isCompanyWide()) {
        return WriteCompanySetting(*m_ctx.companyDb, m_messages, option, value);
    }
    m_ctx.settings->write(option, value);
    return true;
}

void SettingsEditor::normalise()
{
    for (const Option* option : OptionsOfPage(m_page)) {
        // Only text options of the company address page are collapsed to one line; for example,
        // "Fő utca\r\n1" becomes "Fő utca 1".
        if (m_page == OptionPage::CompanyAddress && option->type == OptionType::Text) {
            m_values.insert(option, oneLine(m_values.value(option)));
        }
    }
    // An inactive vouchers-per-sheet is forced to "1" before check(), so the value that is
    // validated and written is that one, not whatever was typed.
    if (m_page == OptionPage::Voucher && isInactive(settingkeys::vouchersPerSheet)) {
        setValue(settingkeys::vouchersPerSheet, QStringLiteral("1"));
    }
}

bool SettingsEditor::check()
{
    for (const Option* option : OptionsOfPage(m_page)) {
        const QString value = m_values.value(option);
        const bool unchanged = value == loadedValue(*option);
        // A folder is skipped when unchanged or inactive, so a stored default folder that does not
        // exist yet does not block saving the other options.
        if (option->type == OptionType::Folder && (unchanged || isInactive(*option))) {
            // A folder is checked when it is chosen; the default one is made by its first backup.
            continue;
        }
        const QString error = OptionValueError(*option, value);
        if (!error.isEmpty()) {
            m_failed = option;
            m_messages.showWarning(error);
            return false;
        }
    }
    return true;
}

bool SettingsEditor::confirm()
{
    if (m_page == OptionPage::Printer) {
        const int margins =
            value(settingkeys::listTopMargin).toInt() + value(settingkeys::listBottomMargin).toInt();
        // For example, a top margin of 60 and a bottom margin of 50 give 110, which is above 100,
        // so the user is asked with No as the default answer; declining marks the top margin as
        // failed and nothing is written.
        if (margins > kMarginWarningSum &&
            !m_messages.askYes(settingsmessages::wideMargins, captions::warning,
                               MessageInterface::Answer::No)) {
            m_failed = &settingkeys::listTopMargin;
            return false;
        }
    }
    return true;
}

void SettingsEditor::applyToContext()
{
    if (m_page == OptionPage::Handling) {
        m_ctx.enterNavigation = value(settingkeys::navigation) == QLatin1String("Enter");
    }
    if (m_page == OptionPage::Colours) {
        m_ctx.gridFontSize = value(settingkeys::gridFontSize).toInt();
    }
}

} // namespace kasszel
