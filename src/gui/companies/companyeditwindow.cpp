#include "companyeditwindow.h"
#include "gui/common/dialogbutton.h"

#include "companies/companyeditor.h"
#include "context/runtimecontext.h"
#include "gui/app/progresswindow.h"
#include "gui/common/busycursor.h"
#include "gui/common/headerband.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace kasszel {

CompanyEditWindow::CompanyEditWindow(RuntimeContext& ctx, CompanyEditor& editor, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("CegekModForm"), Sizing::Fixed, QString(), parent), m_editor(editor)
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
    form->addRow(QStringLiteral("Cégnév:"), m_name);
    layout->addLayout(form);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(18, 4, 18, 0);
    row->addStretch(1);
    m_save = MakeDialogButton(this, QStringLiteral("&Mentés"), {}, QStringLiteral("[ F10 ]"), 110);
    auto* cancel = MakeDialogButton(this, QStringLiteral("Mégse"), {}, QStringLiteral("[ Esc ]"), 110);
    row->addWidget(m_save);
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& t) { m_editor.setName(t); });
    connect(m_save, &QPushButton::clicked, this, &CompanyEditWindow::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, m_save, &QPushButton::click);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_name->setFocus();
}

void CompanyEditWindow::save()
{
    m_save->setFocus();
    if (const auto failed = m_editor.validate()) {
        context().messages->showWarning(failed->message);
        m_name->setFocus();
        return;
    }
    // Creating the company's database takes a moment: the progress window tells its steps.
    ProgressWindow progress(this);
    progress.start();
    bool saved = false;
    {
        BusyCursor busy;
        saved = m_editor.save([&progress](const QString& step) { progress.setMessage(step); });
    }
    progress.finish();
    if (saved) {
        accept();
    }
}

} // namespace kasszel
