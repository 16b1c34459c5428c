#pragma once

#include "gui/common/kasszeldialog.h"
#include "optioncontrol.h"
#include "settingspages/settingseditor.h"

#include <QHash>
#include <QMap>

class QLabel;
class QPushButton;

namespace kasszel {

class HeaderBand;

// "Beállítások": a main page of category buttons and one page per category, each guarded by
// its right and saved on its own. The rules are the SettingsEditor's; the window shows the
// values, passes the user's changes to it and focuses a refused field.
class SettingsWindow : public KasszelDialog {
    Q_OBJECT
  public:
    explicit SettingsWindow(RuntimeContext& ctx, QWidget* parent = nullptr);

    // As the category button does: checks the right, loads the page and shows it.
    bool openPage(OptionPage page);
    // The page shown; None: the main page.
    OptionPage currentPage() const { return m_current; }
    bool save();

    QPushButton* categoryButton(OptionPage page) const { return m_buttons.value(page); }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    const OptionControl& control(const Option& option) const;

    // Esc and "Mégse": from a category page back to the main page, from the main page closed.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* buildMainPage();
    QWidget* buildPage(OptionPage page);
    QWidget* pageExtras(OptionPage page, QWidget* parent);
    void showPage(OptionPage page);
    void backToMainPage();
    void valuesChanged();
    void updateStates();

    SettingsEditor m_editor;
    HeaderBand* m_header;
    QWidget* m_mainPage;
    QMap<OptionPage, QWidget*> m_pages;
    QMap<OptionPage, QPushButton*> m_buttons;
    QHash<const Option*, OptionControl> m_controls;
    QLabel* m_companyName = nullptr;
    QPushButton* m_save;
    QPushButton* m_cancel;
    OptionPage m_current = OptionPage::None;
    bool m_loading = false;
};

// Opens the window modally from the main window.
void OpenSettingsWindow(QWidget* parent, RuntimeContext& ctx);

} // namespace kasszel
