/*
 * Builds the about dialog and lets the data source be edited in place. A stacked widget holds two
 * pages: the link showing the current source is page 0, and a line edit with save and cancel
 * buttons is page 1. editing() only reads which page is current. m_change carries the edit rules:
 * startEditing asks it to begin, and saveDataSource passes it the typed text and turns its three
 * outcomes into closing the editor, staying in it, or ending the dialog with RestartRequired.
 */
#include "aboutwindow.h"

#include "common/version.h"
#include "context/runtimecontext.h"
#include "gui/common/artwork.h"
#include "gui/common/headerband.h"
#include "gui/common/help.h"
#include "gui/common/linklabel.h"
#include "gui/common/palette.h"
#include "gui/common/picturebox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kasszel {

AboutWindow::AboutWindow(RuntimeContext& ctx, const QStringList& commandLine, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("NevjegyForm"), Sizing::Fixed, helptopics::about, parent),
      m_change(ctx, *ctx.messages, commandLine)
{
    setWindowTitle(QStringLiteral("Névjegy"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(new HeaderBand(QStringLiteral("Névjegy"), this));

    auto* body = new QHBoxLayout;
    body->setContentsMargins(18, 12, 18, 6);
    body->setSpacing(18);
    body->addWidget(new PictureBox(PaintProductEmblem, QSize(96, 96), this), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* name = new QLabel(QStringLiteral("KALVERIONT Kasszel"), this);
    QFont f = name->font();
    f.setBold(true);
    // The product name is shown bold at one and a half times the default point size.
    f.setPointSizeF(f.pointSizeF() * 1.5);
    name->setFont(f);
    name->setStyleSheet(QStringLiteral("color: %1;").arg(palette::link().name()));
    texts->addWidget(name);
    texts->addWidget(new QLabel(QStringLiteral("kasszel program, verzió: %1").arg(ProgramVersion()), this));
    texts->addSpacing(10);

    auto* facts = new QFormLayout;
    facts->addRow(QStringLiteral("Számítógép neve:"), new QLabel(ctx.computerName, this));
    // Page order matters: the link is added first, as index 0, and the editor page second, as
    // index 1. editing, startEditing and cancelEditing depend on these indexes.
    m_stack = new QStackedWidget(this);
    m_link = new LinkLabel(m_change.currentText(), this);
    m_link->setObjectName(QStringLiteral("AdatforrasLink"));
    m_stack->addWidget(m_link);
    auto* editorPage = new QWidget(this);
    auto* editorRow = new QHBoxLayout(editorPage);
    editorRow->setContentsMargins(0, 0, 0, 0);
    m_editor = new QLineEdit(editorPage);
    m_editor->setObjectName(QStringLiteral("AdatforrasEdit"));
    m_editor->setMinimumWidth(200);
    auto* save = new QPushButton(QStringLiteral("Mentés"), editorPage);
    auto* cancel = new QPushButton(QStringLiteral("Mégse"), editorPage);
    // With auto-default off, pressing Enter in the line edit does not implicitly press Save or
    // Cancel.
    for (QPushButton* b : {save, cancel}) {
        b->setAutoDefault(false);
    }
    editorRow->addWidget(m_editor, 1);
    editorRow->addWidget(save);
    editorRow->addWidget(cancel);
    m_stack->addWidget(editorPage);
    facts->addRow(QStringLiteral("Csatlakozik ehhez:"), m_stack);
    m_editor->setPlaceholderText(QStringLiteral("üresen: beépített adatbázis"));
    // The encryption row is added only when m_change reports a non-empty TLS description.
    if (const QString tls = m_change.tlsText(); !tls.isEmpty()) {
        auto* encryption = new QLabel(tls, this);
        encryption->setObjectName(QStringLiteral("TitkositasLabel"));
        encryption->setToolTip(QStringLiteral("A számítógép \"SSLMODE\" és \"SSLROOTCERT\" beállítása"));
        facts->addRow(QStringLiteral("Titkosítás:"), encryption);
    }
    texts->addLayout(facts);
    texts->addStretch(1);
    body->addLayout(texts, 1);
    layout->addLayout(body);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(18, 6, 18, 0);
    row->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Bezárás"), this);
    close->setAutoDefault(false);
    close->setMinimumWidth(110);
    row->addWidget(close);
    layout->addLayout(row);
    // The dialog takes its layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_link, &LinkLabel::clicked, this, &AboutWindow::startEditing);
    connect(save, &QPushButton::clicked, this, &AboutWindow::saveDataSource);
    connect(cancel, &QPushButton::clicked, this, &AboutWindow::cancelEditing);
    // Close rejects the dialog, so exec returns QDialog::Rejected, which the caller can tell apart
    // from RestartRequired.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

bool AboutWindow::editing() const
{
    return m_stack->currentIndex() == 1;
}

void AboutWindow::startEditing()
{
    // beginEdit can decline, and then the link page stays shown.
    if (!m_change.beginEdit()) {
        return;
    }
    // The editor is prefilled with the editable form of the source, which can differ from the text
    // on the link.
    m_editor->setText(m_change.editableText());
    m_stack->setCurrentIndex(1);
    m_editor->setFocus();
}

void AboutWindow::saveDataSource()
{
    // Unchanged text returns to the link. Refused keeps the editor open and focused so the text
    // can be corrected. Saved ends the dialog with code 2 so that the caller restarts.
    switch (m_change.save(m_editor->text())) {
    case DataSourceChange::Outcome::Unchanged:
        cancelEditing();
        return;
    case DataSourceChange::Outcome::Refused:
        m_editor->setFocus();
        return;
    case DataSourceChange::Outcome::Saved:
        done(RestartRequired);
        return;
    }
}

void AboutWindow::cancelEditing()
{
    // Cancelling only switches pages; the next startEditing overwrites whatever text was left in
    // the editor.
    m_stack->setCurrentIndex(0);
}

} // namespace kasszel
