#include "journalfilterdialog.h"
#include "gui/common/dialogbutton.h"

#include "cashbook/vouchereditorsettings.h"
#include "common/periodcodes.h"
#include "common/runtimecontext.h"
#include "gui/common/amountedit.h"
#include "gui/common/dateedit.h"
#include "gui/common/lookupedit.h"
#include "periodmenu.h"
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

QComboBox* matchModeCombo(QWidget* parent, const QString& name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    // The order is the TextMatch numbering.
    combo->addItems(
        {QStringLiteral("kezdődik:"), QStringLiteral("pontosan:"), QStringLiteral("tartalmazza:")});
    return combo;
}

QLineEdit* digitsEdit(QWidget* parent, const QString& name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (maxLength + 3) + 8);
    return edit;
}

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

TKasszelSzuresForm::TKasszelSzuresForm(RuntimeContext& ctx, JournalCriteria& criteria, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("KasszelSzuresForm"), Sizing::Fixed,
                    QStringLiteral("altalanos_kezeles.htm#szűrés"), parent),
      m_criteria(criteria)
{
    setWindowTitle(QStringLiteral("Pénztárforgalom szűrése"));
    buildLayout();
    setUsers(m_criteria.users);
    loadFields();
}

void TKasszelSzuresForm::buildLayout()
{
    auto* criteria = new QGridLayout;
    int row = 0;
    const auto label = [&criteria](const QString& text, int r, int c = 0) {
        criteria->addWidget(new QLabel(text), r, c);
    };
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

    datumtol = new DateEdit(this);
    datumtol->setObjectName(QStringLiteral("datumtol"));
    datumig = new DateEdit(this);
    datumig->setObjectName(QStringLiteral("datumig"));
    IdoszakBtn = new QToolButton(this);
    IdoszakBtn->setObjectName(QStringLiteral("IdoszakBtn1"));
    IdoszakBtn->setText(QStringLiteral("…"));
    IdoszakBtn->setToolTip(QStringLiteral("Gyakran használt időszakok"));
    range(QStringLiteral("Dátum:"), datumtol, datumig)->insertWidget(4, IdoszakBtn);
    ++row;

    sorszamtol = digitsEdit(this, QStringLiteral("sorszamtol"), 5);
    sorszamig = digitsEdit(this, QStringLiteral("sorszamig"), 5);
    range(QStringLiteral("Sorszám (előtag nélkül):"), sorszamtol, sorszamig);
    ++row;

    const auto textRow = [&](const QString& caption, QComboBox* mode, QWidget* field) {
        label(caption, row);
        criteria->addWidget(mode, row, 1);
        criteria->addWidget(field, row, 2);
        ++row;
    };
    ugyfelnevszurmod = matchModeCombo(this, QStringLiteral("ugyfelnevszurmod"));
    ugyfelnev = new LookupEdit(this);
    ugyfelnev->setObjectName(QStringLiteral("ugyfelnev"));
    ugyfelnev->setMaxLength(100);
    textRow(QStringLiteral("Partner neve:"), ugyfelnevszurmod, ugyfelnev);

    bizonylatszamszurmod = matchModeCombo(this, QStringLiteral("bizonylatszamszurmod"));
    bizonylatszam = new QLineEdit(this);
    bizonylatszam->setObjectName(QStringLiteral("bizonylatszam"));
    bizonylatszam->setMaxLength(22);
    textRow(QStringLiteral("Bizonylatszám:"), bizonylatszamszurmod, bizonylatszam);

    jogcimszurmod = matchModeCombo(this, QStringLiteral("jogcimszurmod"));
    Jogcim = new LookupEdit(this);
    Jogcim->setObjectName(QStringLiteral("Jogcim"));
    Jogcim->setMaxLength(20);
    textRow(QStringLiteral("Jogcím:"), jogcimszurmod, Jogcim);

    szovegszurmod = matchModeCombo(this, QStringLiteral("szovegszurmod"));
    szoveg = new LookupEdit(this);
    szoveg->setObjectName(QStringLiteral("szoveg"));
    szoveg->setMaxLength(100);
    textRow(QStringLiteral("Szöveg:"), szovegszurmod, szoveg);

    melleklettol = digitsEdit(this, QStringLiteral("melleklettol"), 3);
    mellekletig = digitsEdit(this, QStringLiteral("mellekletig"), 3);
    range(QStringLiteral("Mellékletek száma:"), melleklettol, mellekletig);
    ++row;

    CBBevetel = new QCheckBox(QStringLiteral("Bevétel:"), this);
    CBBevetel->setObjectName(QStringLiteral("CBBevetel"));
    beveteltol = amountEdit(this, QStringLiteral("beveteltol"));
    bevetelig = amountEdit(this, QStringLiteral("bevetelig"));
    range(QString(), beveteltol, bevetelig, CBBevetel);
    ++row;

    CBKiadas = new QCheckBox(QStringLiteral("Kiadás:"), this);
    CBKiadas->setObjectName(QStringLiteral("CBKiadas"));
    kiadastol = amountEdit(this, QStringLiteral("kiadastol"));
    kiadasig = amountEdit(this, QStringLiteral("kiadasig"));
    range(QString(), kiadastol, kiadasig, CBKiadas);
    ++row;

    RontottCombo = new QComboBox(this);
    RontottCombo->setObjectName(QStringLiteral("RontottCombo"));
    RontottCombo->addItems(journalcriteria::kStateChoices);
    label(QStringLiteral("Bizonylat állapota szerint:"), row);
    criteria->addWidget(RontottCombo, row++, 1, 1, 2);

    ArfolyamCombo = new QComboBox(this);
    ArfolyamCombo->setObjectName(QStringLiteral("ArfolyamCombo"));
    ArfolyamCombo->addItems(journalcriteria::kRateChoices);
    label(QStringLiteral("Árfolyam megadása szerint:"), row);
    criteria->addWidget(ArfolyamCombo, row++, 1, 1, 2);
    criteria->setColumnStretch(2, 1);

    Felhasznalo = new QGroupBox(QStringLiteral("Felhasználó"), this);
    Felhasznalo->setObjectName(QStringLiteral("Felhasznalo"));
    FelhasznalokCLB = new QListWidget(Felhasznalo);
    FelhasznalokCLB->setObjectName(QStringLiteral("FelhasznalokCLB"));
    auto* checkAll = new QPushButton(QStringLiteral("Mind kijelöl"), Felhasznalo);
    checkAll->setObjectName(QStringLiteral("MindKijelolBtn"));
    auto* invert = new QPushButton(QStringLiteral("Inverz"), Felhasznalo);
    invert->setObjectName(QStringLiteral("InverzBtn"));
    invert->setToolTip(QStringLiteral("Fordított kijelölés"));
    for (QPushButton* b : {checkAll, invert}) {
        b->setAutoDefault(false);
    }
    auto* userLayout = new QVBoxLayout(Felhasznalo);
    userLayout->addWidget(FelhasznalokCLB);
    auto* userButtons = new QHBoxLayout;
    userButtons->addWidget(checkAll);
    userButtons->addWidget(invert);
    userLayout->addLayout(userButtons);
    Felhasznalo->setMinimumWidth(220);

    SzuresKiBtn = MakeDialogButton(this, QStringLiteral("Szűrés KI"), QStringLiteral("SzuresKiBtn"),
                                   QStringLiteral("Szűrés kikapcsolása [Shift+F4]"));
    RendbenBtn = MakeDialogButton(this, QStringLiteral("&Rendben"), QStringLiteral("RendbenBtn"),
                                  QStringLiteral("[F10]"));
    MegseBtn =
        MakeDialogButton(this, QStringLiteral("Mégse"), QStringLiteral("MegseBtn"), QStringLiteral("[Esc]"));

    auto* top = new QHBoxLayout;
    top->addLayout(criteria, 1);
    top->addWidget(Felhasznalo);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SzuresKiBtn);
    buttons->addStretch();
    buttons->addWidget(RendbenBtn);
    buttons->addWidget(MegseBtn);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(buttons);
    main->setSizeConstraint(QLayout::SetFixedSize);

    connect(CBBevetel, &QCheckBox::toggled, this,
            [this] { amountBoxToggled(CBBevetel, beveteltol, bevetelig); });
    connect(CBKiadas, &QCheckBox::toggled, this, [this] { amountBoxToggled(CBKiadas, kiadastol, kiadasig); });
    connect(IdoszakBtn, &QToolButton::clicked, this, &TKasszelSzuresForm::showPeriodMenu);
    connect(checkAll, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < FelhasznalokCLB->count(); ++i) {
            FelhasznalokCLB->item(i)->setCheckState(Qt::Checked);
        }
    });
    connect(invert, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < FelhasznalokCLB->count(); ++i) {
            QListWidgetItem* item = FelhasznalokCLB->item(i);
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
    });
    connect(datumtol, &DateEdit::editingFinished, this, [this] {
        if (m_singleDay) {
            datumig->setDate(datumtol->date());
        }
    });
    connect(SzuresKiBtn, &QPushButton::clicked, this, &TKasszelSzuresForm::SzuresTorlese);
    connect(RendbenBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(MegseBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, RendbenBtn, &QPushButton::click);
    auto* off = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4), this);
    connect(off, &QShortcut::activated, SzuresKiBtn, &QPushButton::click);
}

void TKasszelSzuresForm::setUsers(const QList<FilterGroupEntry>& users)
{
    m_criteria.users = users;
    FelhasznalokCLB->clear();
    for (const FilterGroupEntry& e : users) {
        auto* item = new QListWidgetItem(e.name, FelhasznalokCLB);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(e.checked ? Qt::Checked : Qt::Unchecked);
    }
    // With one user there is nothing to choose.
    Felhasznalo->setVisible(users.size() > 1);
}

void TKasszelSzuresForm::setRegister(int decimals, const QString& currency, bool rateCriterionEnabled)
{
    for (AmountEdit* e : {beveteltol, bevetelig, kiadastol, kiadasig}) {
        e->setDecimals(decimals);
        e->setCurrency(currency);
    }
    ArfolyamCombo->setEnabled(rateCriterionEnabled);
}

void TKasszelSzuresForm::setLookupLists(const QStringList& names, const QStringList& titles,
                                        const QStringList& texts)
{
    ugyfelnev->setEntries(names);
    Jogcim->setEntries(titles);
    szoveg->setEntries(texts);
}

void TKasszelSzuresForm::amountBoxToggled(QCheckBox* box, AmountEdit* from, AmountEdit* to)
{
    for (AmountEdit* e : {from, to}) {
        e->setEnabled(box->isChecked());
        if (!box->isChecked()) {
            e->setValue(Money());
        }
    }
}

void TKasszelSzuresForm::showPeriodMenu()
{
    QMenu menu(this);
    FillPeriodMenu(menu, [this](const QString& code) {
        QDate from = datumtol->date();
        QDate to = datumig->date();
        if (ApplyPeriodCode(code, from, to)) {
            datumtol->setDate(from);
            datumig->setDate(to);
        }
    });
    menu.exec(IdoszakBtn->mapToGlobal(QPoint(0, IdoszakBtn->height())));
}

void TKasszelSzuresForm::loadFields()
{
    const JournalCriteria& c = m_criteria;
    datumtol->setDate(c.from);
    datumig->setDate(c.to);
    sorszamtol->setText(c.numberFrom);
    sorszamig->setText(c.numberTo);
    ugyfelnevszurmod->setCurrentIndex(c.partnerMode);
    ugyfelnev->setText(c.partner);
    bizonylatszamszurmod->setCurrentIndex(c.documentMode);
    bizonylatszam->setText(c.document);
    jogcimszurmod->setCurrentIndex(c.titleMode);
    Jogcim->setText(c.title);
    szovegszurmod->setCurrentIndex(c.textMode);
    szoveg->setText(c.text);
    melleklettol->setText(QString::number(c.attachmentsFrom));
    mellekletig->setText(QString::number(c.attachmentsTo));
    CBBevetel->setChecked(c.receipts);
    CBKiadas->setChecked(c.payments);
    amountBoxToggled(CBBevetel, beveteltol, bevetelig);
    amountBoxToggled(CBKiadas, kiadastol, kiadasig);
    beveteltol->setValue(c.receiptFrom);
    bevetelig->setValue(c.receiptTo);
    kiadastol->setValue(c.paymentFrom);
    kiadasig->setValue(c.paymentTo);
    RontottCombo->setCurrentIndex(c.state);
    ArfolyamCombo->setCurrentIndex(c.rate);
    for (int i = 0; i < FelhasznalokCLB->count() && i < c.users.size(); ++i) {
        FelhasznalokCLB->item(i)->setCheckState(c.users[i].checked ? Qt::Checked : Qt::Unchecked);
    }
}

void TKasszelSzuresForm::storeFields()
{
    JournalCriteria& c = m_criteria;
    c.from = datumtol->date();
    c.to = datumig->date();
    c.numberFrom = textOf(sorszamtol);
    c.numberTo = textOf(sorszamig);
    c.partnerMode = ugyfelnevszurmod->currentIndex();
    c.partner = ugyfelnev->text().trimmed();
    c.documentMode = bizonylatszamszurmod->currentIndex();
    c.document = textOf(bizonylatszam);
    c.titleMode = jogcimszurmod->currentIndex();
    c.title = Jogcim->text().trimmed();
    c.textMode = szovegszurmod->currentIndex();
    c.text = szoveg->text().trimmed();
    c.attachmentsFrom = textOf(melleklettol).toInt();
    c.attachmentsTo = textOf(mellekletig).toInt();
    c.setReceipts(CBBevetel->isChecked());
    c.setPayments(CBKiadas->isChecked());
    if (c.receipts) {
        c.receiptFrom = beveteltol->value();
        c.receiptTo = bevetelig->value();
    }
    if (c.payments) {
        c.paymentFrom = kiadastol->value();
        c.paymentTo = kiadasig->value();
    }
    c.state = RontottCombo->currentIndex();
    c.rate = ArfolyamCombo->currentIndex();
}

void TKasszelSzuresForm::SzuresTorlese()
{
    m_criteria.clear();
    loadFields();
}

void TKasszelSzuresForm::showEvent(QShowEvent* event)
{
    loadFields();
    m_shownFrom = m_criteria.from;
    m_shownTo = m_criteria.to;
    RendbenBtn->setDefault(!context().enterNavigation);
    const LookupMode mode = LookupModeFromSetting(context().settings->read(vouchereditorkeys::lookupMode));
    for (LookupEdit* e : {ugyfelnev, Jogcim, szoveg}) {
        e->setMode(mode);
    }
    if (m_singleDay) {
        m_criteria.startSingleDay(QDate::currentDate());
        loadFields();
    }
    KasszelDialog::showEvent(event);
    datumtol->setFocus();
}

void TKasszelSzuresForm::done(int result)
{
    storeFields();
    if (result == QDialog::Accepted) {
        for (int i = 0; i < FelhasznalokCLB->count() && i < m_criteria.users.size(); ++i) {
            m_criteria.users[i].checked = FelhasznalokCLB->item(i)->checkState() == Qt::Checked;
        }
    } else {
        // Only the dates go back; the other fields keep what was typed for the next rebuild.
        m_criteria.from = m_shownFrom;
        m_criteria.to = m_shownTo;
    }
    m_singleDay = false;
    KasszelDialog::done(result);
}

} // namespace kasszel
