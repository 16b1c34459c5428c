/*
 * Builds the two modes of the login dialog on one private constructor, which lays out a header
 * band and an empty body. Each public constructor then fills the body and adds the shared button
 * row: one mode has name and password boxes bound to a LoginForm, the other a company list bound
 * to a CompanyChoice. Which mode is active is recorded only by which of m_form and m_choice is
 * set, and showEvent and submit branch on m_form. Submitting hands the typed values or the chosen
 * company ID to that object, and the dialog is accepted only when it reports success.
 */
#include "loginwindow.h"
#include "gui/common/dialogbutton.h"

#include "companies/companychoice.h"
#include "context/runtimecontext.h"
#include "gui/common/headerband.h"
#include "gui/common/help.h"
#include "users/login.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace kasszel {

namespace {
// Both the name box and the password box cut input at this many characters.
constexpr int kMaxLoginLength = 30;
}

// Shared by both modes: a caption header above m_body, which the delegating constructors fill
// before addButtons appends the button row below it. The zero left, top and right margins keep the
// header band flush with the window's edges.
LoginWindow::LoginWindow(RuntimeContext& ctx, const QString& caption, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("BejelentkezesForm"), Sizing::Fixed, helptopics::login, parent)
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(new HeaderBand(caption, this));
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(18, 10, 18, 6);
    layout->addLayout(m_body);
}

// User-login mode. A non-null m_form is what later tells showEvent and submit to use the text
// boxes.
LoginWindow::LoginWindow(RuntimeContext& ctx, LoginForm& form, QWidget* parent)
    : LoginWindow(ctx, LoginForm::caption(), parent)
{
    m_form = &form;
    auto* fields = new QFormLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("FelhasznaloEdit"));
    m_name->setMaxLength(kMaxLoginLength);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("JelszoEdit"));
    m_password->setMaxLength(kMaxLoginLength);
    m_password->setEchoMode(QLineEdit::Password);
    m_name->setMinimumWidth(240);
    fields->addRow(QStringLiteral("Felhasználónév:"), m_name);
    fields->addRow(QStringLiteral("Jelszó:"), m_password);
    m_body->addLayout(fields);
    addButtons();
}

// Company mode. Each list item keeps its company ID under Qt::UserRole, which showEvent matches
// against the preselected ID and submit passes to the choice. A double click submits at once.
LoginWindow::LoginWindow(RuntimeContext& ctx, CompanyChoice& choice, QWidget* parent)
    : LoginWindow(ctx, CompanyChoice::caption(), parent)
{
    m_choice = &choice;
    m_body->addWidget(new QLabel(QStringLiteral("Cégek listája:"), this));
    m_companies = new QListWidget(this);
    m_companies->setObjectName(QStringLiteral("CegekList"));
    m_companies->setMinimumSize(340, 200);
    for (const CompanyListEntry& c : choice.companies()) {
        auto* item = new QListWidgetItem(c.name, m_companies);
        item->setData(Qt::UserRole, c.id);
    }
    connect(m_companies, &QListWidget::itemDoubleClicked, this, [this] { submit(); });
    m_body->addWidget(m_companies);
    addButtons();
}

// Must run after the body is filled, because the row is appended to the top layout below m_body.
// F10 presses OK through click(), so it takes the same submit path as a mouse click. The fixed
// size constraint sizes the window to its contents.
void LoginWindow::addButtons()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(18, 4, 18, 0);
    row->addStretch(1);
    m_ok = MakeDialogButton(this, QStringLiteral("&Rendben"), QStringLiteral("RendbenButton"),
                            QStringLiteral("[ F10 ]"), 110);
    auto* cancel = MakeDialogButton(this, QStringLiteral("Mégse"), {}, QStringLiteral("[ Esc ]"), 110);
    row->addWidget(m_ok);
    row->addWidget(cancel);
    // With Enter navigation Enter moves between the fields; without it Enter means OK.
    m_ok->setDefault(!context().enterNavigation);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    connect(m_ok, &QPushButton::clicked, this, &LoginWindow::submit);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, m_ok, &QPushButton::click);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Runs on every show, so the fields are reset each time: the proposed login name is filled in
// again, the password is cleared and the cursor is left in the password box.
void LoginWindow::showEvent(QShowEvent* event)
{
    KasszelDialog::showEvent(event);
    if (m_form) {
        m_name->setText(m_form->proposedLoginName());
        m_password->clear();
        m_password->setFocus();
    } else {
        // An ID of 0 means no preselection: no row is selected and the list keeps its default
        // state.
        const int preselected = m_choice->preselectedId();
        for (int i = 0; i < m_companies->count(); ++i) {
            if (preselected != 0 && m_companies->item(i)->data(Qt::UserRole).toInt() == preselected) {
                m_companies->setCurrentRow(i);
                m_companies->setFocus();
            }
        }
    }
}

void LoginWindow::submit()
{
    // Moving the focus first commits whatever is being typed.
    m_ok->setFocus();
    // On a rejected login the dialog stays open and the name is selected, so it can be retyped at
    // once.
    if (m_form) {
        if (m_form->submit(m_name->text(), m_password->text())) {
            accept();
        } else {
            m_name->setFocus();
            m_name->selectAll();
        }
        return;
    }
    // A current item that is not selected counts as no choice and is passed as 0. The choice
    // object decides what happens with 0.
    const QListWidgetItem* item = m_companies->currentItem();
    if (m_choice->choose(item && item->isSelected() ? item->data(Qt::UserRole).toInt() : 0)) {
        accept();
    }
}

} // namespace kasszel
