#include "lookupedit.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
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
    // Every change of the shown text but the program's own is the user's: typing, a name the
    // completer writes in while it is highlighted, a choice from the drop-down list. Listening
    // to typing alone left a completed name on screen and the typed prefix in the voucher.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_settingText) {
            Q_EMIT textEdited(text);
        }
    });
    // The completer's list takes the keys while it is open; Enter there is ours to handle.
    m_completer->popup()->installEventFilter(this);
}

void LookupEdit::setEntries(const QStringList& names)
{
    const QString kept = currentText();
    const QScopedValueRollback guard(m_settingText, true);
    m_names->setStringList(names);
    setText(kept);
}

QStringList LookupEdit::entries() const
{
    return m_names->stringList();
}

void LookupEdit::setMode(LookupMode mode)
{
    m_mode = mode;
    applyMode();
}

void LookupEdit::setMaxLength(int length)
{
    lineEdit()->setMaxLength(length);
}

void LookupEdit::setText(const QString& text)
{
    const QScopedValueRollback guard(m_settingText, true);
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
                    line->setText(name); // reported as the user's edit
                    line->setSelection(int(name.size()), int(typed.size() - name.size()));
                    break;
                }
            }
        }
    }
    // The first key typed into an empty field opens the list of matching names at once.
    if (m_mode == LookupMode::AutoPopup && wasEmpty && event->key() != Qt::Key_Escape &&
        !event->text().isEmpty() && event->text().at(0).isPrint() && !currentText().isEmpty()) {
        m_completer->setCompletionPrefix(currentText());
        m_completer->complete();
    }
}

bool LookupEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_completer->popup() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            takeCompletion();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void LookupEdit::takeCompletion()
{
    // Enter takes the highlighted name, or the only one listed; with several and none
    // highlighted the typed text stays. The list closes either way and Enter goes no further.
    QAbstractItemView* popup = m_completer->popup();
    QModelIndex chosen = popup->currentIndex();
    if (!chosen.isValid() && m_completer->completionCount() == 1) {
        chosen = m_completer->completionModel()->index(0, 0);
    }
    popup->hide();
    if (chosen.isValid()) {
        lineEdit()->setText(chosen.data(m_completer->completionRole()).toString());
    }
}

} // namespace kasszel
