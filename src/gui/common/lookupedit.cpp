#include "lookupedit.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringListModel>

namespace kasszel {

LookupEdit::LookupEdit(QWidget* parent)
    : QComboBox(parent), m_names(new QStringListModel(this)), m_completer(new QCompleter(this))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    // The list is filled with names that can be long; the field keeps the layout's width.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    setModel(m_names);
    m_completer->setModel(m_names);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setFilterMode(Qt::MatchStartsWith);
    m_completer->setMaxVisibleItems(8);
    setCompleter(nullptr);
    applyMode();
    setCurrentIndex(-1);
    connect(lineEdit(), &QLineEdit::textEdited, this, &LookupEdit::textEdited);
    // A choice from the drop-down list (or the completer) counts as the user's edit.
    connect(this, &QComboBox::activated, this, [this] { Q_EMIT textEdited(currentText()); });
}

void LookupEdit::setEntries(const QStringList& names)
{
    const QString kept = currentText();
    m_names->setStringList(names);
    setText(kept);
}

QStringList LookupEdit::entries() const { return m_names->stringList(); }

void LookupEdit::setMode(LookupMode mode)
{
    m_mode = mode;
    applyMode();
}

void LookupEdit::setMaxLength(int length) { lineEdit()->setMaxLength(length); }

void LookupEdit::setText(const QString& text)
{
    const int at = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    setCurrentIndex(at);
    setEditText(text);
}

void LookupEdit::applyMode()
{
    switch (m_mode) {
    case LookupMode::Off:
        // Typing is left alone; the list, when opened, positions itself on the match.
        lineEdit()->setCompleter(nullptr);
        return;
    case LookupMode::Auto:
        // Filled in by keyPressEvent, so that the name keeps the list's own spelling.
        lineEdit()->setCompleter(nullptr);
        return;
    case LookupMode::AutoPopup:
        m_completer->setCompletionMode(QCompleter::PopupCompletion);
        break;
    }
    lineEdit()->setCompleter(m_completer);
}

void LookupEdit::keyPressEvent(QKeyEvent* event)
{
    const bool wasEmpty = currentText().isEmpty();
    QComboBox::keyPressEvent(event);
    const bool typedText = !event->text().isEmpty() && event->text().at(0).isPrint();
    if (m_mode == LookupMode::Auto && typedText) {
        QLineEdit* line = lineEdit();
        const QString typed = line->text();
        if (line->cursorPosition() == typed.size() && !typed.isEmpty()) {
            for (const QString& name : m_names->stringList()) {
                if (name.startsWith(typed, Qt::CaseInsensitive)) {
                    line->setText(name);
                    line->setSelection(int(name.size()), int(typed.size() - name.size()));
                    Q_EMIT textEdited(name);
                    break;
                }
            }
        }
    }
    // The first key typed into an empty field opens the list of matching names at once.
    if (m_mode == LookupMode::AutoPopup && wasEmpty && event->key() != Qt::Key_Escape && !event->text().isEmpty() &&
        event->text().at(0).isPrint() && !currentText().isEmpty()) {
        m_completer->setCompletionPrefix(currentText());
        m_completer->complete();
    }
}

} // namespace kasszel
