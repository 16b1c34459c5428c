/*
 * Builds the frequently-used-periods menu and applies a chosen period code to a pair of date
 * fields. FillPeriodMenu only creates the actions and passes the code on. ShowPeriodMenu connects
 * them to ApplyPeriodToDates, which lets ApplyPeriodCode compute the new dates from the current
 * ones.
 */
#include "periodmenu.h"

#include "common/calendarnames.h"
#include "common/periodcodes.h"
#include "common/texthelpers.h"
#include "gui/common/dateedit.h"

#include <QMenu>
#include <QToolButton>

namespace kasszel {

void FillPeriodMenu(QMenu& menu, const std::function<void(const QString& code)>& onChosen)
{
    // Each action gets the object name "DatumPopup_" plus its code, for example "DatumPopup_N2".
    const auto add = [&menu, &onChosen](const QString& text, const QString& code) {
        QAction* a = menu.addAction(text);
        a->setObjectName(QStringLiteral("DatumPopup_") + code);
        // onChosen and code are copied into the slot because it runs after this function has
        // returned. The menu is the context object, so the connection ends when the menu is
        // destroyed.
        QObject::connect(a, &QAction::triggered, &menu, [onChosen, code] { onChosen(code); });
    };
    for (int month = 1; month <= 12; ++month) {
        // The month is padded to two digits, so March gives the code "HO03".
        add(Capitalize(MonthName(month)), QStringLiteral("HO%1").arg(month, 2, 10, QLatin1Char('0')));
    }
    menu.addSeparator();
    for (int quarter = 1; quarter <= 4; ++quarter) {
        add(QStringLiteral("%1. negyedév").arg(quarter), QStringLiteral("N%1").arg(quarter));
    }
    menu.addSeparator();
    add(QStringLiteral("1. félév"), QStringLiteral("F1"));
    add(QStringLiteral("2. félév"), QStringLiteral("F2"));
    menu.addSeparator();
    add(QStringLiteral("Teljes év"), QStringLiteral("EV"));
}

QToolButton* MakePeriodButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("IdoszakBtn1"));
    button->setText(QStringLiteral("…"));
    button->setToolTip(QStringLiteral("Gyakran használt időszakok"));
    return button;
}

void ApplyPeriodToDates(const QString& code, DateEdit& from, DateEdit& to)
{
    QDate first = from.date();
    QDate last = to.date();
    // Both fields are written only when the code is known; otherwise they keep their dates.
    if (ApplyPeriodCode(code, first, last)) {
        from.setDate(first);
        to.setDate(last);
    }
}

void ShowPeriodMenu(QToolButton& button, DateEdit& from, DateEdit& to)
{
    // The menu lives on the stack. exec blocks until an entry is chosen or the menu closes, so the
    // references to the date fields stay valid for every triggered slot.
    QMenu menu(&button);
    menu.setObjectName(QStringLiteral("DatumMenu"));
    FillPeriodMenu(menu, [&from, &to](const QString& code) { ApplyPeriodToDates(code, from, to); });
    menu.exec(button.mapToGlobal(QPoint(0, button.height())));
}

} // namespace kasszel
