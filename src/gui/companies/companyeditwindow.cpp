/*
 * Builds the fixed-size company dialog around a CompanyEditor that holds all the state. Each
 * widget change is passed straight to the editor, and Save asks it first to validate and then to
 * save. The optional copy group lists the source companies and one check box per copyable table,
 * enabled only while the copy box is ticked. Saving runs with the dialog disabled, a progress
 * window and a busy cursor; the dialog is accepted only when the editor reports success.
 */
#include "companyeditwindow.h"

#include "context/runtimecontext.h"
#include "gui/common/busycursor.h"
#include "gui/common/dialogbutton.h"
#include "gui/common/disabledwhileworking.h"
#include "gui/common/headerband.h"
#include "gui/common/help.h"
#include "gui/common/progresswindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace kasszel {

CompanyEditWindow::CompanyEditWindow(RuntimeContext& ctx, CompanyEditor& editor, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("CegekModForm"), Sizing::Fixed, helptopics::companyEdit, parent),
      m_editor(editor)
{
    setWindowTitle(editor.caption());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(new HeaderBand(editor.caption(), this));
    auto* form = new QFormLayout;
    form->setContentsMargins(18, 10, 18, 6);
    m_name = new QLineEdit(editor.name(), this);
    m_name->setObjectName(QStringLiteral("CegnevEdit"));
    m_name->setMaxLength(CompanyEditor::kMaxNameLength);
    m_name->setMinimumWidth(360);
    form->addRow(QStringLiteral("Cég neve:"), m_name);
    layout->addLayout(form);
    if (editor.copyGroupVisible()) {
        m_copyGroup = buildCopyGroup();
        layout->addWidget(m_copyGroup);
    }

    auto* row = new QHBoxLayout;
    row->setContentsMargins(18, 4, 18, 0);
    row->addWidget(makeHelpLink());
    row->addStretch(1);
    m_save = MakeDialogButton(this, QStringLiteral("&Mentés"), {}, QStringLiteral("[ F10 ]"), 110);
    // When ctx.enterNavigation is set, the save button is not the default, so Enter does not press
    // it.
    m_save->setDefault(!ctx.enterNavigation);
    auto* cancel = MakeDialogButton(this, QStringLiteral("Mégse"), {}, QStringLiteral("[ Esc ]"), 110);
    row->addWidget(m_save);
    row->addWidget(cancel);
    layout->addLayout(row);
    // textEdited fires only for the user's edits, not for the initial text set above, so loading
    // does not echo the name back to the editor.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& t) { m_editor.setName(t); });
    connect(m_save, &QPushButton::clicked, this, &CompanyEditWindow::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, m_save, &QPushButton::click);
    // SetFixedSize keeps the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_name->setFocus();
}

QGroupBox* CompanyEditWindow::buildCopyGroup()
{
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("AtvetelGroup"));
    auto* grid = new QGridLayout(group);
    m_copy = new QCheckBox(QStringLiteral("Adatok átvétele másik cégből"), group);
    m_copy->setObjectName(QStringLiteral("CBAtvet"));
    grid->addWidget(m_copy, 0, 0, 1, 2);
    m_source = new QComboBox(group);
    m_source->setObjectName(QStringLiteral("ForrasCegCombo"));
    for (const CompanyEditor::SourceCompany& s : m_editor.sourceCompanies()) {
        m_source->addItem(s.name, s.id);
    }
    // When the editor's source id is not among the items, findData gives -1 and the combo shows no
    // selection.
    m_source->setCurrentIndex(m_source->findData(m_editor.sourceCompanyId()));
    grid->addWidget(m_source, 1, 0, 1, 2);
    const QList<CompanyTableInfo>& tables = CompanyCopyTables();
    for (int i = 0; i < tables.size(); ++i) {
        auto* box = new QCheckBox(tables[i].caption, group);
        box->setObjectName(tables[i].checkBox);
        // Tables fill two columns below the copy box and the combo: table i goes to row 2 + i/2,
        // column i%2. For example, the fifth table (i = 4) lands in row 4, column 0.
        grid->addWidget(box, 2 + i / 2, i % 2);
        const CompanyTable table = tables[i].table;
        m_tables[table] = box;
        connect(box, &QCheckBox::toggled, this,
                [this, table](bool on) { m_editor.setTableChecked(table, on); });
    }
    connect(m_copy, &QCheckBox::toggled, this, &CompanyEditWindow::copyToggled);
    connect(m_source, &QComboBox::currentIndexChanged, this,
            [this] { m_editor.setSourceCompany(m_source->currentData().toInt()); });
    // Called once here so that the combo and table boxes start disabled and the editor starts with
    // copying off, matching the unticked box.
    copyToggled(false);
    return group;
}

void CompanyEditWindow::copyToggled(bool on)
{
    m_editor.setCopyEnabled(on);
    m_source->setEnabled(on);
    for (QCheckBox* box : m_tables) {
        box->setEnabled(on);
    }
}

void CompanyEditWindow::save()
{
    m_save->setFocus();
    if (const auto failed = m_editor.validate()) {
        context().messages->showWarning(failed->message);
        QWidget* field = m_name;
        // A rates failure focuses the rates box. When the copy group was never built, m_tables has
        // no entry, value() gives null and the focus is left where it is.
        if (failed->field == CompanyEditor::Field::Rates) {
            field = m_tables.value(CompanyTable::Rates);
        }
        if (field) {
            field->setFocus();
        }
        return;
    }
    // Creating the company's database and copying its tables take a while: the progress
    // window tells each step, and the window takes no input meanwhile.
    bool saved = false;
    {
        DisabledWhileWorking disabled(*this);
        ProgressWindow progress(this);
        progress.start();
        {
            BusyCursor busy;
            // The editor reports each step's text through this callback, and the progress window
            // shows it.
            saved = m_editor.save([&progress](const QString& step) { progress.setMessage(step); });
        }
        progress.finish();
    }
    // When saving fails, the dialog stays open with what was entered.
    if (saved) {
        accept();
    }
}

} // namespace kasszel
