/*
 * Builds and runs the cash journal's filter form over a criteria object the caller owns.
 * loadFields copies the criteria into the widgets and storeFields copies the widgets back. done
 * decides what survives. OK stores everything once CheckJournalCriteria passes. Any other close
 * keeps the non-date fields only if they pass and always restores the dates shown at opening.
 * showEvent reloads the fields at each opening and, in single-day mode, first resets the criteria
 * to today; done switches single-day mode off, so it lasts one opening.
 */
#include "journalfilterdialog.h"
#include "gui/common/dialogbutton.h"

#include "cashbook/vouchereditorsettings.h"
#include "common/periodcodes.h"
#include "context/runtimecontext.h"
#include "gui/common/amountedit.h"
#include "gui/common/checklistgroup.h"
#include "gui/common/dateedit.h"
#include "gui/common/help.h"
#include "gui/common/periodmenu.h"
#include "settings/settingkeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace kasszel {

namespace {

// Accepts digits only, up to maxLength, and may be left empty. The width makes room for maxLength
// plus three zero glyphs and 8 pixels, so a 5-digit field is eight zero widths plus 8.
QLineEdit* digitsEdit(QWidget* parent, const QString& name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (maxLength + 3) + 8);
    return edit;
}

// Amount fields start disabled; their check box enables them through amountBoxToggled.
AmountEdit* amountEdit(QWidget* parent, const QString& name)
{
    auto* edit = new AmountEdit(parent);
    edit->setObjectName(name);
    edit->setEnabled(false);
    return edit;
}

QString textOf(const QLineEdit* edit)
{
    return edit->text().trimmed();
}

} // namespace

JournalFilterDialog::JournalFilterDialog(RuntimeContext& ctx, JournalCriteria& criteria, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("KasszelSzuresForm"), Sizing::Fixed, helptopics::filter, parent),
      m_criteria(criteria)
{
    setWindowTitle(QStringLiteral("Pénztárforgalom szűrése"));
    buildLayout();
    setUsers(m_criteria.users);
    loadFields();
}

void JournalFilterDialog::buildLayout()
{
    auto* criteria = new QGridLayout;
    int row = 0;
    const auto label = [&criteria](const QString& text, int r, int c = 0) {
        criteria->addWidget(new QLabel(text), r, c);
    };
    // Lays out one from–to row at the current row: the caption, or the lead widget in its place,
    // goes in column 0. From, "-tól", to, "-ig" and a stretch span columns 1 and 2. The returned
    // line lets the caller insert more widgets.
    const auto range = [&](const QString& caption, QWidget* from, QWidget* to, QWidget* lead = nullptr) {
        if (lead) {
            criteria->addWidget(lead, row, 0);
        } else {
            label(caption, row);
        }
        auto* line = new QHBoxLayout;
        line->addWidget(from);
        line->addWidget(new QLabel(QStringLiteral("-tól")));
        line->addWidget(to);
        line->addWidget(new QLabel(QStringLiteral("-ig")));
        line->addStretch();
        criteria->addLayout(line, row, 1, 1, 2);
        return line;
    };

    dateFrom = new DateEdit(this);
    dateFrom->setObjectName(QStringLiteral("datumtol"));
    dateTo = new DateEdit(this);
    dateTo->setObjectName(QStringLiteral("datumig"));
    periodButton = MakePeriodButton(this);
    // Index 4 places the period button after "-ig" and before the stretch.
    range(QStringLiteral("Dátum:"), dateFrom, dateTo)->insertWidget(4, periodButton);
    ++row;

    numberFrom = digitsEdit(this, QStringLiteral("sorszamtol"), 5);
    numberTo = digitsEdit(this, QStringLiteral("sorszamig"), 5);
    range(QStringLiteral("Sorszám (előtag nélkül):"), numberFrom, numberTo);
    ++row;

    texts = std::make_unique<VoucherTextFields>(this);
    // The text fields lay out their own rows from here and give back the row to continue at.
    row = texts->addRows(criteria, row);

    attachmentsFrom = digitsEdit(this, QStringLiteral("melleklettol"), 3);
    attachmentsTo = digitsEdit(this, QStringLiteral("mellekletig"), 3);
    range(QStringLiteral("Mellékletek száma:"), attachmentsFrom, attachmentsTo);
    ++row;

    receiptBox = new QCheckBox(QStringLiteral("Bevétel:"), this);
    receiptBox->setObjectName(QStringLiteral("CBBevetel"));
    receiptFrom = amountEdit(this, QStringLiteral("beveteltol"));
    receiptTo = amountEdit(this, QStringLiteral("bevetelig"));
    // The check box stands in place of the label, so no caption is needed.
    range(QString(), receiptFrom, receiptTo, receiptBox);
    ++row;

    paymentBox = new QCheckBox(QStringLiteral("Kiadás:"), this);
    paymentBox->setObjectName(QStringLiteral("CBKiadas"));
    paymentFrom = amountEdit(this, QStringLiteral("kiadastol"));
    paymentTo = amountEdit(this, QStringLiteral("kiadasig"));
    range(QString(), paymentFrom, paymentTo, paymentBox);
    ++row;

    stateCombo = new QComboBox(this);
    stateCombo->setObjectName(QStringLiteral("RontottCombo"));
    stateCombo->addItems(journalcriteria::kStateChoices);
    label(QStringLiteral("Bizonylat állapota szerint:"), row);
    criteria->addWidget(stateCombo, row++, 1, 1, 2);

    rateCombo = new QComboBox(this);
    rateCombo->setObjectName(QStringLiteral("ArfolyamCombo"));
    rateCombo->addItems(journalcriteria::kRateChoices);
    label(QStringLiteral("Árfolyam megadása szerint:"), row);
    criteria->addWidget(rateCombo, row++, 1, 1, 2);
    // Column 2 takes the spare width, so the range lines and combos stay packed to the left.
    criteria->setColumnStretch(2, 1);

    usersGroup = new CheckListGroup(QStringLiteral("Felhasználó"), QStringLiteral("FelhasznalokCLB"), this);
    usersGroup->setObjectName(QStringLiteral("Felhasznalo"));
    // The users' check marks in loadFields and done are matched to this list's items by index.
    userList = usersGroup->list;
    usersGroup->setMinimumWidth(220);

    filterOffButton = MakeDialogButton(this, QStringLiteral("Szűrés KI"), QStringLiteral("SzuresKiBtn"),
                                       QStringLiteral("Szűrés kikapcsolása [Shift+F4]"));
    okButton = MakeDialogButton(this, QStringLiteral("&Rendben"), QStringLiteral("RendbenBtn"),
                                QStringLiteral("[F10]"));
    cancelButton =
        MakeDialogButton(this, QStringLiteral("Mégse"), QStringLiteral("MegseBtn"), QStringLiteral("[Esc]"));

    auto* top = new QHBoxLayout;
    top->addLayout(criteria, 1);
    top->addWidget(usersGroup);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(filterOffButton);
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(buttons);
    // The dialog follows the layout's size, so hiding the users group shrinks it.
    main->setSizeConstraint(QLayout::SetFixedSize);

    connect(receiptBox, &QCheckBox::toggled, this,
            [this] { amountBoxToggled(receiptBox, receiptFrom, receiptTo); });
    connect(paymentBox, &QCheckBox::toggled, this,
            [this] { amountBoxToggled(paymentBox, paymentFrom, paymentTo); });
    connect(periodButton, &QToolButton::clicked, this, &JournalFilterDialog::showPeriodMenu);
    // In single-day mode, leaving the start date copies it to the end date, so both dates stay
    // equal.
    connect(dateFrom, &DateEdit::editingFinished, this, [this] {
        if (m_singleDay) {
            dateTo->setDate(dateFrom->date());
        }
    });
    connect(filterOffButton, &QPushButton::clicked, this, &JournalFilterDialog::clearFilter);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The shortcuts click the buttons, so they follow the same paths as a mouse click.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, okButton, &QPushButton::click);
    auto* off = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4), this);
    connect(off, &QShortcut::activated, filterOffButton, &QPushButton::click);
}

void JournalFilterDialog::setUsers(const QList<FilterGroupEntry>& users)
{
    // The criteria take the same list, so entry i of criteria.users lines up with item i of
    // userList.
    m_criteria.users = users;
    usersGroup->setEntries(users);
    // With one user there is nothing to choose.
    usersGroup->setVisible(users.size() > 1);
}

void JournalFilterDialog::setRegister(int decimals, const QString& currency, bool rateCriterionEnabled)
{
    m_decimals = decimals;
    for (AmountEdit* e : {receiptFrom, receiptTo, paymentFrom, paymentTo}) {
        e->setDecimals(decimals);
        e->setCurrency(currency);
    }
    rateCombo->setEnabled(rateCriterionEnabled);
}

void JournalFilterDialog::setLookupLists(const QStringList& partners, const QStringList& titles,
                                         const QStringList& textNames)
{
    texts->setLookupLists(partners, titles, textNames);
}

// Unchecking also clears both amounts to an empty Money, so a disabled range holds no value.
void JournalFilterDialog::amountBoxToggled(QCheckBox* box, AmountEdit* from, AmountEdit* to)
{
    for (AmountEdit* e : {from, to}) {
        e->setEnabled(box->isChecked());
        if (!box->isChecked()) {
            e->setValue(Money());
        }
    }
}

void JournalFilterDialog::showPeriodMenu()
{
    ShowPeriodMenu(*periodButton, *dateFrom, *dateTo);
}

void JournalFilterDialog::loadFields()
{
    const JournalCriteria& c = m_criteria;
    dateFrom->setDate(c.from);
    dateTo->setDate(c.to);
    numberFrom->setText(c.numberFrom);
    numberTo->setText(c.numberTo);
    texts->load(c.texts);
    attachmentsFrom->setText(QString::number(c.attachmentsFrom));
    attachmentsTo->setText(QString::number(c.attachmentsTo));
    receiptBox->setChecked(c.receipts);
    paymentBox->setChecked(c.payments);
    // These are called directly because setChecked emits toggled only on a change, so the enabled
    // state is set even when a box already had the loaded state. They run before the stored
    // amounts are set, so those values are not cleared.
    amountBoxToggled(receiptBox, receiptFrom, receiptTo);
    amountBoxToggled(paymentBox, paymentFrom, paymentTo);
    receiptFrom->setValue(c.receiptFrom);
    receiptTo->setValue(c.receiptTo);
    paymentFrom->setValue(c.paymentFrom);
    paymentTo->setValue(c.paymentTo);
    stateCombo->setCurrentIndex(int(c.state));
    rateCombo->setCurrentIndex(int(c.rate));
    // Bounded by both counts, so a list and criteria of different lengths are matched only as far
    // as both reach.
    for (int i = 0; i < userList->count() && i < c.users.size(); ++i) {
        userList->item(i)->setCheckState(c.users[i].checked ? Qt::Checked : Qt::Unchecked);
    }
}

void JournalFilterDialog::storeFields(JournalCriteria& c) const
{
    c.from = dateFrom->date();
    c.to = dateTo->date();
    c.numberFrom = textOf(numberFrom);
    c.numberTo = textOf(numberTo);
    texts->store(c.texts);
    // An empty field converts to 0.
    c.attachmentsFrom = textOf(attachmentsFrom).toInt();
    c.attachmentsTo = textOf(attachmentsTo).toInt();
    c.setReceipts(receiptBox->isChecked());
    c.setPayments(paymentBox->isChecked());
    // Amounts are read only while their box is checked; otherwise c's amounts are not touched
    // here.
    if (c.receipts) {
        c.receiptFrom = receiptFrom->value();
        c.receiptTo = receiptTo->value();
    }
    if (c.payments) {
        c.paymentFrom = paymentFrom->value();
        c.paymentTo = paymentTo->value();
    }
    // The index casts rely on the combo items being in the same order as the enum values.
    c.state = VoucherStateCriterion(stateCombo->currentIndex());
    c.rate = RateCriterion(rateCombo->currentIndex());
}

void JournalFilterDialog::clearFilter()
{
    // Clears the dialog's criteria object in place and reloads the widgets.
    m_criteria.clear();
    loadFields();
}

void JournalFilterDialog::showEvent(QShowEvent* event)
{
    loadFields();
    // The dates are remembered before single-day mode changes them, so a cancel brings back the
    // dates from before today was set.
    m_shownFrom = m_criteria.from;
    m_shownTo = m_criteria.to;
    // With enter navigation on, Enter moves between fields instead of pressing OK.
    okButton->setDefault(!context().enterNavigation);
    texts->setLookupMode(LookupModeFromSetting(context().settings->read(vouchereditorkeys::lookupMode)));
    if (m_singleDay) {
        m_criteria.startSingleDay(QDate::currentDate());
        loadFields();
    }
    KasszelDialog::showEvent(event);
    dateFrom->setFocus();
}

void JournalFilterDialog::focusCriterion(const JournalCriteriaCheck& check)
{
    // upperBound picks the "to" field of a range.
    const bool to = check.upperBound;
    QWidget* field = nullptr;
    switch (check.criterion) {
    // A refused period always focuses the start date.
    case JournalCriterion::Period:
        field = dateFrom;
        break;
    case JournalCriterion::Numbers:
        field = to ? numberTo : numberFrom;
        break;
    case JournalCriterion::Attachments:
        field = to ? attachmentsTo : attachmentsFrom;
        break;
    case JournalCriterion::ReceiptAmounts:
        field = to ? receiptTo : receiptFrom;
        break;
    case JournalCriterion::PaymentAmounts:
        field = to ? paymentTo : paymentFrom;
        break;
    // None has no field; the early return keeps the null field from being focused.
    case JournalCriterion::None:
        return;
    }
    field->setFocus(Qt::OtherFocusReason);
}

void JournalFilterDialog::done(int result)
{
    // Works on a copy, so a refused OK leaves the criteria exactly as they were.
    JournalCriteria typed = m_criteria;
    storeFields(typed);
    if (result != QDialog::Accepted) {
        // The dates go back to those shown at opening, so only the other fields count.
        typed.from = m_shownFrom;
        typed.to = m_shownTo;
    }
    // The check runs for every result, because a cancel also needs it to decide whether the typed
    // fields are kept.
    const JournalCriteriaCheck check = CheckJournalCriteria(typed, m_decimals);
    if (result == QDialog::Accepted) {
        if (!check.ok()) {
            // The dialog stays open on the refused field with everything as typed.
            context().messages->showWarning(check.message);
            focusCriterion(check);
            return;
        }
        // Only OK takes over the users' check marks.
        for (int i = 0; i < userList->count() && i < typed.users.size(); ++i) {
            typed.users[i].checked = userList->item(i)->checkState() == Qt::Checked;
        }
        m_criteria = typed;
    } else {
        // The other fields keep what was typed for the next rebuild, unless the journal could
        // not apply them; the dates go back.
        if (check.ok()) {
            m_criteria = typed;
        }
        // Set after the assignment above, so the restored dates win even when typed was taken
        // over.
        m_criteria.from = m_shownFrom;
        m_criteria.to = m_shownTo;
    }
    // Reset on every result, so the next opening is a normal one unless setSingleDay is called
    // again.
    m_singleDay = false;
    KasszelDialog::done(result);
}

} // namespace kasszel
