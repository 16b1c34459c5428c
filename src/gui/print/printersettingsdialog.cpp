/*
 * Edits a PrinterSettingsForm: the printer, tray, copies, duplex, top and bottom margins and the
 * pages to print. Each widget change is written into the form. showForm copies the form back into
 * the widgets with their signals blocked, so the copy does not loop back. The tray list depends on
 * the printer and is rebuilt by fillTrays whenever the printer changes. OK runs the form's accept
 * with the messages; on failure the dialog stays open, and after Accepted the caller reads form().
 */
#include "printersettingsdialog.h"

#include "context/runtimecontext.h"
#include "gui/common/confirmbuttons.h"
#include "gui/common/help.h"
#include "print/output/printjob.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kasszel {

namespace {
// The duplex combo relies on this order: index 0 is off and index 1 is on, which the handler below
// turns into setDuplex(i == 1).
const QString kDisabled = QStringLiteral("Letiltva");
const QString kEnabled = QStringLiteral("Engedélyezve");

QSpinBox* spin(QWidget* parent, const QString& name, int minimum, int maximum)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(minimum, maximum);
    return s;
}

QLineEdit* pageEdit(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // The page fields take whole numbers from 0 to 9999; any further range check is left to the
    // form.
    e->setValidator(new QIntValidator(0, 9999, e));
    e->setMaximumWidth(60);
    return e;
}
} // namespace

PrinterSettingsDialog::PrinterSettingsDialog(RuntimeContext& ctx, const PrinterSettingsForm& form,
                                             QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("NyomtBeallForm"), Sizing::Fixed, helptopics::previewSettings,
                    parent),
      m_form(form)
{
    setWindowTitle(QStringLiteral("Nyomtató beállítások"));
    printerBox = new QComboBox(this);
    printerBox->setObjectName(QStringLiteral("NyomtatoBox"));
    printerBox->addItem(kDefaultPrinterShown);
    printerBox->addItems(InstalledPrinterNames());
    // The missing printer is appended so that setCurrentText in showForm can still select it.
    if (printerBox->findText(m_form.printer()) < 0) {
        printerBox->addItem(m_form.printer()); // a stored printer that is gone stays visible
    }
    trayBox = new QComboBox(this);
    trayBox->setObjectName(QStringLiteral("TalcaBox"));
    copiesBox = spin(this, QStringLiteral("PeldanyszamEdit"), 1, 999);
    duplexBox = new QComboBox(this);
    duplexBox->setObjectName(QStringLiteral("DuplexBox"));
    duplexBox->addItems({kDisabled, kEnabled});
    topMarginBox = spin(this, QStringLiteral("FelsoMargoEdit"), 0, 200);
    bottomMarginBox = spin(this, QStringLiteral("AlsoMargoEdit"), 0, 200);
    for (QSpinBox* margin : {topMarginBox, bottomMarginBox}) {
        margin->setSuffix(QStringLiteral(" mm"));
    }
    allPages = new QRadioButton(QStringLiteral("Összes oldal"), this);
    currentPage = new QRadioButton(QStringLiteral("Aktuális oldal"), this);
    rangePages = new QRadioButton(QStringLiteral("Rész:"), this);
    // The group makes the three radio buttons exclusive and reports user clicks through
    // buttonClicked.
    auto* pageGroup = new QButtonGroup(this);
    for (QRadioButton* b : {allPages, currentPage, rangePages}) {
        pageGroup->addButton(b);
    }
    fromEdit = pageEdit(this, QStringLiteral("TolEdit"));
    toEdit = pageEdit(this, QStringLiteral("IgEdit"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Nyomtató:"), printerBox);
    fields->addRow(QStringLiteral("Tálca:"), trayBox);
    fields->addRow(QStringLiteral("Példányszám:"), copiesBox);
    fields->addRow(QStringLiteral("Duplex (kétoldalas) nyomtatás:"), duplexBox);
    fields->addRow(QStringLiteral("Felső margó:"), topMarginBox);
    fields->addRow(QStringLiteral("Alsó margó:"), bottomMarginBox);
    auto* range = new QHBoxLayout;
    range->addWidget(rangePages);
    range->addWidget(fromEdit);
    range->addWidget(new QLabel(QStringLiteral("oldaltól"), this));
    range->addWidget(toEdit);
    range->addWidget(new QLabel(QStringLiteral("oldalig"), this));
    range->addStretch();
    auto* pages = new QVBoxLayout;
    pages->addWidget(allPages);
    pages->addWidget(currentPage);
    pages->addLayout(range);
    fields->addRow(QStringLiteral("Nyomtatandó oldalak:"), pages);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(MakeConfirmButtons(this, &okButton));

    // showForm runs before fillTrays because the tray list is built for the form's printer. Both
    // run before the signals are connected, so filling the widgets writes nothing back into the
    // form.
    showForm();
    fillTrays();

    connect(okButton, &QPushButton::clicked, this, &PrinterSettingsDialog::confirm);
    // The form's printer changes first, so fillTrays reads the trays of the new printer. A tray
    // the new printer lacks falls back to the default entry.
    connect(printerBox, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        m_form.setPrinter(name);
        fillTrays();
    });
    connect(trayBox, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        // While fillTrays rebuilds the list, clear and addItems fire this signal with passing
        // texts; m_showing drops them, and fillTrays sets the tray itself at the end.
        if (!m_showing) {
            m_form.setTray(t);
        }
    });
    connect(copiesBox, &QSpinBox::valueChanged, this, [this](int n) { m_form.setCopies(n); });
    connect(duplexBox, &QComboBox::currentIndexChanged, this, [this](int i) { m_form.setDuplex(i == 1); });
    const auto margins = [this] {
        m_form.setTopMargin(topMarginBox->value());
        m_form.setBottomMargin(bottomMarginBox->value());
        // The widgets are refreshed so they show the values the form actually keeps.
        showForm();
    };
    connect(topMarginBox, &QSpinBox::valueChanged, this, margins);
    connect(bottomMarginBox, &QSpinBox::valueChanged, this, margins);
    connect(pageGroup, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) {
        // Any button other than the range and current ones, meaning allPages, selects
        // PageChoice::All.
        m_form.setPageChoice(b == rangePages    ? PageChoice::Range
                             : b == currentPage ? PageChoice::Current
                                                : PageChoice::All);
        showForm();
    });
    // editingFinished fires on Enter or when the field loses focus, not on every keystroke.
    connect(fromEdit, &QLineEdit::editingFinished, this, [this] {
        m_form.setFromPage(fromEdit->text());
        showForm();
    });
    connect(toEdit, &QLineEdit::editingFinished, this, [this] {
        m_form.setToPage(toEdit->text());
        showForm();
    });
}

void PrinterSettingsDialog::fillTrays()
{
    // The flag stays set for the whole rebuild so the tray handler ignores the intermediate
    // changes.
    m_showing = true;
    trayBox->clear();
    trayBox->addItem(kDefaultPrinterShown);
    trayBox->addItems(PrinterTrays(PrinterDisplayName(m_form.printer())));
    const int at = trayBox->findText(m_form.tray());
    // A stored tray that this printer does not offer falls back to index 0, the default entry, and
    // the form takes that text.
    trayBox->setCurrentIndex(at < 0 ? 0 : at);
    m_form.setTray(trayBox->currentText());
    m_showing = false;
}

void PrinterSettingsDialog::showForm()
{
    // The blockers keep the value setters from firing the handlers above. The radio buttons and
    // page edits need no blocker, because setChecked does not emit buttonClicked and setText does
    // not emit editingFinished.
    const QSignalBlocker b1(printerBox), b2(copiesBox), b3(duplexBox), b4(topMarginBox), b5(bottomMarginBox);
    printerBox->setCurrentText(m_form.printer());
    copiesBox->setValue(m_form.copies());
    duplexBox->setCurrentIndex(m_form.duplex() ? 1 : 0);
    topMarginBox->setValue(m_form.topMargin());
    bottomMarginBox->setValue(m_form.bottomMargin());
    allPages->setChecked(m_form.pageChoice() == PageChoice::All);
    currentPage->setChecked(m_form.pageChoice() == PageChoice::Current);
    rangePages->setChecked(m_form.pageChoice() == PageChoice::Range);
    // The form decides which page choices and range fields are usable.
    currentPage->setEnabled(m_form.pageChoicesEnabled());
    rangePages->setEnabled(m_form.pageChoicesEnabled());
    fromEdit->setEnabled(m_form.rangeFieldsEnabled());
    toEdit->setEnabled(m_form.rangeFieldsEnabled());
    fromEdit->setText(m_form.fromPage());
    toEdit->setText(m_form.toPage());
}

void PrinterSettingsDialog::confirm()
{
    // Both texts are read again in case the last edit has not yet triggered editingFinished.
    m_form.setFromPage(fromEdit->text());
    m_form.setToPage(toEdit->text());
    if (m_form.accept(*context().messages)) {
        accept();
    } else {
        // When the form refuses, the widgets are refreshed from the form and the dialog stays
        // open.
        showForm();
    }
}

} // namespace kasszel
