/*
 * Collects a closing date for one register and an optional cash-report period, keeps them in the
 * PeriodClosing member m_closing, and runs the close or reopen through the period rules when OK or
 * F10 is pressed. m_closing is built for today on the context's company database, so that database
 * must be set before the window is constructed, and prepare must be called before showing it to
 * fill the register name. Leaving the date field hands the date to m_closing and copies back the
 * report period and print flag it derives. Confirming checks the request, asks the user, closes or
 * reopens, and prints the report only after a successful close.
 */
#include "closingwindow.h"
#include "common/datelimits.h"
#include "gui/common/dialogbutton.h"

#include "cashbook/periodactions.h"
#include "common/messages.h"
#include "context/runtimecontext.h"
#include "gui/common/dateedit.h"
#include "gui/common/help.h"
#include "gui/common/noticepanel.h"
#include "gui/common/palette.h"
#include "gui/print/cashreportdialog.h"
#include "registers/registersettings.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace kasszel {

ClosingWindow::ClosingWindow(RuntimeContext& ctx, int registerId, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("KasszelZarasForm"), Sizing::Fixed, helptopics::closing, parent),
      m_registerId(registerId), m_closing(*ctx.companyDb, registerId, QDate::currentDate())
{
    setWindowTitle(QStringLiteral("Pénztár zárása"));
    buildLayout();
}

void ClosingWindow::buildLayout()
{
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("PÉNZTÁR NEVE:"), this));
    registerName = new QLabel(this);
    // The label's own font is copied and made bold, then reused for the closing title.
    QFont bold = registerName->font();
    bold.setBold(true);
    registerName->setFont(bold);
    nameRow->addWidget(registerName);
    nameRow->addStretch();

    auto* closingTitle = new QLabel(QStringLiteral("Pénztár lezárása:"), this);
    closingTitle->setFont(bold);
    auto* explanation =
        new QLabel(QStringLiteral("Kérem, adja meg mely dátumig tekinti lezártnak a pénztárt!"), this);
    closingDate = new DateEdit(this);
    closingDate->setObjectName(QStringLiteral("datum"));
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(closingDate);
    dateRow->addWidget(new QLabel(QStringLiteral("-ig"), this));
    dateRow->addStretch();
    auto* reopenHint = new QLabel(
        QStringLiteral("( Ne adjon meg dátumot, amennyiben a pénztárt szeretné visszanyitni! )"), this);

    QFrame* warning = MakeNoticePanel(
        this, QStringLiteral("FIGYELMEZTETÉS!"),
        QStringLiteral(
            "A pénztárt csak akkor zárja le, ha biztos benne, hogy sem Ön, sem más felhasználó nem kíván már "
            "a megadott időszakig a pénztárba új tételt rögzíteni, tételt módosítani, törölni!"));

    reportBox = new QCheckBox(QStringLiteral("Zárás után pénztárjelentés nyomtatása"), this);
    reportBox->setObjectName(QStringLiteral("PenztarjelentesCB"));
    reportFrom = new DateEdit(this);
    reportFrom->setObjectName(QStringLiteral("pjdatumtol"));
    reportTo = new DateEdit(this);
    reportTo->setObjectName(QStringLiteral("pjdatumig"));
    auto* reportRow = new QHBoxLayout;
    reportRow->addWidget(new QLabel(QStringLiteral("Időszak:"), this));
    reportRow->addWidget(reportFrom);
    reportRow->addWidget(new QLabel(QStringLiteral("-tól"), this));
    reportRow->addWidget(reportTo);
    reportRow->addWidget(new QLabel(QStringLiteral("-ig"), this));
    reportRow->addStretch();
    // The box starts from m_closing's own print flag.
    reportBox->setChecked(m_closing.printReport());

    okButton = MakeDialogButton(this, QStringLiteral("&Rendben"), QStringLiteral("RendbenBtn"),
                                QStringLiteral("[F10]"), 110);
    cancelButton = MakeDialogButton(this, QStringLiteral("Mégse"), QStringLiteral("MegseBtn"),
                                    QStringLiteral("[Esc]"), 110);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* main = new QVBoxLayout(this);
    main->addLayout(nameRow);
    main->addSpacing(8);
    main->addWidget(closingTitle);
    main->addWidget(explanation);
    main->addLayout(dateRow);
    main->addWidget(reopenHint);
    main->addSpacing(8);
    main->addWidget(warning);
    main->addSpacing(8);
    main->addWidget(reportBox);
    main->addLayout(reportRow);
    main->addSpacing(8);
    main->addLayout(buttons);
    main->setSizeConstraint(QLayout::SetFixedSize);
    // The fixed width keeps the long warning text wrapping inside the fixed-size dialog.
    warning->setFixedWidth(480);

    const QDate today = QDate::currentDate();
    for (DateEdit* d : {closingDate, reportFrom, reportTo}) {
        // All three date fields accept nothing before kEarliestAllowedDate and nothing after
        // today.
        d->setDateRange(kEarliestAllowedDate, today);
    }
    closingDate->setDate(today);
    // Called directly because the toggled signal is connected only below, so the report fields get
    // their enabled state from the initial check state here.
    reportBoxToggled();

    // Signals are connected after the initial values are set, so filling the fields above runs
    // none of these slots.
    connect(closingDate, &DateEdit::editingFinished, this, &ClosingWindow::closingDateLeft);
    connect(reportBox, &QCheckBox::toggled, this, &ClosingWindow::reportBoxToggled);
    connect(okButton, &QPushButton::clicked, this, &ClosingWindow::closeOrReopen);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, okButton, &QPushButton::click);
    // OK is the default button only when the context's enterNavigation is off.
    okButton->setDefault(!context().enterNavigation);
    closingDate->setFocus();
}

bool ClosingWindow::prepare()
{
    const RegisterSettings s = OpenRegisterSettings(*context().companyDb, m_registerId, *context().messages);
    // The name is set even when the register was not found; the caller decides from the returned
    // flag.
    registerName->setText(s.name);
    return s.found;
}

void ClosingWindow::closingDateLeft()
{
    // The box as the user left it; only an emptied date unchecks it.
    m_closing.setPrintReport(reportBox->isChecked());
    // The print flag goes to m_closing before the date so its date rule starts from the user's
    // choice; m_closing then derives the report period, which is copied back into the form.
    m_closing.setClosingDate(closingDate->date());
    reportFrom->setDate(m_closing.reportFrom());
    reportTo->setDate(m_closing.reportTo());
    // Unchecking the box here emits toggled, which disables the period fields.
    reportBox->setChecked(m_closing.printReport());
}

void ClosingWindow::reportBoxToggled()
{
    reportFrom->setEnabled(reportBox->isChecked());
    reportTo->setEnabled(reportBox->isChecked());
}

void ClosingWindow::closeOrReopen()
{
    // Leaving the date field by F10 still counts as leaving it.
    if (closingDate->date() != m_closing.closingDate()) {
        // Only an unprocessed date is pushed through again, so report dates the user edited after
        // leaving the date field are not overwritten.
        closingDateLeft();
    }
    // The box and period are read again because the user may have changed them after leaving the
    // date field.
    m_closing.setPrintReport(reportBox->isChecked());
    m_closing.setReportPeriod(reportFrom->date(), reportTo->date());
    // Reopening lifts the seal of the period: its reason is recorded with it.
    if (m_closing.needsReopeningReason()) {
        // Cancelling the reason dialog leaves typed false and stops without closing; an empty
        // reason confirmed with OK is passed on.
        bool typed = false;
        const QString reason = QInputDialog::getText(this, QStringLiteral("Zárás feloldása"),
                                                     QStringLiteral("A zárás feloldásának oka:"),
                                                     QLineEdit::Normal, QString(), &typed);
        if (!typed) {
            return;
        }
        m_closing.setReopeningReason(reason);
    }
    MessageInterface& messages = *context().messages;
    const PeriodClosingRequest& request = m_closing.request();
    // A failed check or a failed close only warns and returns, leaving the window open so the date
    // or period can be changed and tried again.
    if (const ActionAnswer check = CheckClosePeriod(context(), m_registerId, request); !check) {
        messages.showWarning(check.message);
        return;
    }
    if (!messages.askYes(PeriodClosingQuestion(request))) {
        return;
    }
    const ActionAnswer answer = ClosePeriod(context(), m_registerId, request);
    if (!answer) {
        messages.showWarning(answer.message);
        return;
    }
    messages.showInfo(answer.message);
    // A reopen has no valid closing date, so nothing is printed then even with the box checked.
    if (m_closing.printReport() && m_closing.closingDate().isValid()) {
        PrintCashReportOfPeriod(context(), m_registerId, m_closing.reportFrom(), m_closing.reportTo(), this);
    }
    // The dialog is accepted only after ClosePeriod succeeded.
    accept();
}

} // namespace kasszel
