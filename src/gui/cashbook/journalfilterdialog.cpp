#include "journalfilterdialog.h"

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

const SettingKey kInitialPeriod{SettingScope::User, settingkeys::kGeneral, QStringLiteral("Szűrés dátum intervallum"),
                                QStringLiteral("EV")};

QComboBox* matchModeCombo(QWidget* parent, const QString& name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    // The order is the TextMatch numbering.
    combo->addItems({QStringLiteral("kezdődik:"), QStringLiteral("pontosan:"), QStringLiteral("tartalmazza:")});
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

QString textOf(const QLineEdit* edit) { return edit->text().trimmed(); }

} // namespace

TKasszelSzuresForm::TKasszelSzuresForm(RuntimeContext& ctx, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("KasszelSzuresForm"), Sizing::Fixed, QStringLiteral("altalanos_kezeles.htm#szűrés"),
                    parent)
{
    setWindowTitle(QStringLiteral("Pénztárforgalom szűrése"));
    buildLayout();
    SzuresTorlese();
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
    RontottCombo->addItems({QStringLiteral("csak a rontott bizonylatok megjelenítése"),
                            QStringLiteral("csak az érvényes (nem rontott) bizonylatok megjelenítése"),
                            QStringLiteral("minden bizonylat megjelenítése")});
    label(QStringLiteral("Bizonylat állapota szerint:"), row);
    criteria->addWidget(RontottCombo, row++, 1, 1, 2);

    ArfolyamCombo = new QComboBox(this);
    ArfolyamCombo->setObjectName(QStringLiteral("ArfolyamCombo"));
    ArfolyamCombo->addItems({QStringLiteral("csak az árfolyammal rögzített bizonylatok megjelenítése"),
                             QStringLiteral("csak az árfolyam nélkül rögzített bizonylatok megjelenítése"),
                             QStringLiteral("minden bizonylat megjelenítése")});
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

    SzuresKiBtn = new QPushButton(QStringLiteral("Szűrés KI"), this);
    SzuresKiBtn->setObjectName(QStringLiteral("SzuresKiBtn"));
    SzuresKiBtn->setToolTip(QStringLiteral("Szűrés kikapcsolása [Shift+F4]"));
    RendbenBtn = new QPushButton(QStringLiteral("&Rendben"), this);
    RendbenBtn->setObjectName(QStringLiteral("RendbenBtn"));
    RendbenBtn->setToolTip(QStringLiteral("[F10]"));
    MegseBtn = new QPushButton(QStringLiteral("Mégse"), this);
    MegseBtn->setObjectName(QStringLiteral("MegseBtn"));
    MegseBtn->setToolTip(QStringLiteral("[Esc]"));
    for (QPushButton* b : {SzuresKiBtn, RendbenBtn, MegseBtn}) {
        b->setAutoDefault(false);
    }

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

    connect(CBBevetel, &QCheckBox::toggled, this, [this] { amountBoxToggled(CBBevetel, beveteltol, bevetelig); });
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
    m_users = users;
    FelhasznalokCLB->clear();
    for (const FilterGroupEntry& e : users) {
        auto* item = new QListWidgetItem(e.name, FelhasznalokCLB);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(e.checked ? Qt::Checked : Qt::Unchecked);
    }
    // With one user there is nothing to choose.
    Felhasznalo->setVisible(users.size() > 1);
}

void TKasszelSzuresForm::setUserChecks(const QList<FilterGroupEntry>& entries)
{
    for (int i = 0; i < FelhasznalokCLB->count() && i < entries.size(); ++i) {
        FelhasznalokCLB->item(i)->setCheckState(entries[i].checked ? Qt::Checked : Qt::Unchecked);
    }
}

void TKasszelSzuresForm::setRegister(int decimals, const QString& currency, bool foreignCurrency)
{
    for (AmountEdit* e : {beveteltol, bevetelig, kiadastol, kiadasig}) {
        e->setDecimals(decimals);
        e->setCurrency(currency);
    }
    ArfolyamCombo->setEnabled(foreignCurrency);
}

void TKasszelSzuresForm::setLookupLists(const QStringList& names, const QStringList& titles, const QStringList& texts)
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

JournalFilterFields TKasszelSzuresForm::fields() const
{
    JournalFilterFields f;
    f.dateFrom = datumtol->date();
    f.dateTo = datumig->date();
    f.numberFrom = textOf(sorszamtol);
    f.numberTo = textOf(sorszamig);
    f.nameMode = ugyfelnevszurmod->currentIndex();
    f.name = ugyfelnev->text().trimmed();
    f.documentMode = bizonylatszamszurmod->currentIndex();
    f.documentNumber = textOf(bizonylatszam);
    f.titleMode = jogcimszurmod->currentIndex();
    f.title = Jogcim->text().trimmed();
    f.textMode = szovegszurmod->currentIndex();
    f.text = szoveg->text().trimmed();
    f.attachmentsFrom = textOf(melleklettol).toInt();
    f.attachmentsTo = textOf(mellekletig).toInt();
    f.receipts = CBBevetel->isChecked();
    f.receiptFrom = beveteltol->value();
    f.receiptTo = bevetelig->value();
    f.payments = CBKiadas->isChecked();
    f.paymentFrom = kiadastol->value();
    f.paymentTo = kiadasig->value();
    f.stateChoice = RontottCombo->currentIndex();
    f.rateChoice = ArfolyamCombo->currentIndex();
    f.users = m_users;
    return f;
}

void TKasszelSzuresForm::SzuresTorlese()
{
    datumtol->clear();
    datumig->clear();
    sorszamtol->clear();
    sorszamig->clear();
    ugyfelnevszurmod->setCurrentIndex(TextMatch::Equals);
    bizonylatszamszurmod->setCurrentIndex(TextMatch::StartsWith);
    jogcimszurmod->setCurrentIndex(TextMatch::Equals);
    szovegszurmod->setCurrentIndex(TextMatch::Equals);
    ugyfelnev->setText(QString());
    bizonylatszam->clear();
    Jogcim->setText(QString());
    szoveg->setText(QString());
    melleklettol->setText(QStringLiteral("0"));
    mellekletig->setText(QStringLiteral("0"));
    CBBevetel->setChecked(false);
    CBKiadas->setChecked(false);
    amountBoxToggled(CBBevetel, beveteltol, bevetelig);
    amountBoxToggled(CBKiadas, kiadastol, kiadasig);
    RontottCombo->setCurrentIndex(2);
    ArfolyamCombo->setCurrentIndex(2);
    for (FilterGroupEntry& e : m_users) {
        e.checked = false;
    }
    setUserChecks(m_users);
}

void TKasszelSzuresForm::applyInitialPeriod(const QDate& today)
{
    QDate from;
    QDate to;
    if (ApplyPeriodCode(context().settings->read(kInitialPeriod), from, to, today)) {
        datumtol->setDate(from);
        datumig->setDate(to);
    }
}

void TKasszelSzuresForm::showEvent(QShowEvent* event)
{
    m_shownFrom = datumtol->date();
    m_shownTo = datumig->date();
    RendbenBtn->setDefault(!context().enterNavigation);
    ugyfelnev->setMode(LookupModeFromSetting(context().settings->read(kLookupModeKey)));
    Jogcim->setMode(ugyfelnev->mode());
    szoveg->setMode(ugyfelnev->mode());
    setUserChecks(m_users);
    if (m_singleDay) {
        SzuresTorlese();
        datumtol->setDate(QDate::currentDate());
        datumig->setDate(QDate::currentDate());
    }
    KasszelDialog::showEvent(event);
    datumtol->setFocus();
}

void TKasszelSzuresForm::done(int result)
{
    if (result == QDialog::Accepted) {
        for (int i = 0; i < FelhasznalokCLB->count() && i < m_users.size(); ++i) {
            m_users[i].checked = FelhasznalokCLB->item(i)->checkState() == Qt::Checked;
        }
    } else {
        // Only the dates go back; the other fields keep what was typed for the next rebuild.
        datumtol->setDate(m_shownFrom);
        datumig->setDate(m_shownTo);
    }
    m_singleDay = false;
    KasszelDialog::done(result);
}

} // namespace kasszel
