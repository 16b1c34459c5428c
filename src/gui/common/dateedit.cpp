/*
 * Combines a line edit and an arrow button into a date field. The stored date changes only through
 * setDate, a committed typed text or a calendar pick. Typed text is read on Return or, through an
 * event filter, when the line edit loses focus; unreadable or out-of-range text is replaced by the
 * stored date again. The calendar opens in a popup under the field, from the button or from
 * Alt+Down. dateEdited fires only when the date actually changes.
 */
#include "dateedit.h"

#include "common/hungarianformat.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace kasszel {

DateEdit::DateEdit(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    m_edit->setMaxLength(14);
    m_edit->installEventFilter(this);
    m_button->setArrowType(Qt::DownArrow);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setToolTip(QStringLiteral("Naptár [Alt+Le]"));
    setFocusProxy(m_edit);
    setFocusPolicy(Qt::StrongFocus);
    // The width fits a formatted date plus two spare characters, with 8 pixels of margin.
    const int chars = m_edit->fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00.  "));
    m_edit->setFixedWidth(chars + 8);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_button, &QToolButton::clicked, this, &DateEdit::showCalendar);
    connect(m_edit, &QLineEdit::returnPressed, this, &DateEdit::commitTyped);
}

void DateEdit::setDate(const QDate& date)
{
    // Every invalid date is stored as the null date, so isEmpty and the comparisons in commitTyped
    // see a single empty value.
    m_date = date.isValid() ? date : QDate();
    showDate();
}

void DateEdit::setDateRange(const QDate& minimum, const QDate& maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void DateEdit::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    m_button->setEnabled(!readOnly);
}

QDate DateEdit::parse(const QString& text)
{
    return ParseDate(text);
}

void DateEdit::showDate()
{
    m_edit->setText(FormatDate(m_date));
}

void DateEdit::commitTyped()
{
    const QString text = m_edit->text();
    const QDate typed = parse(text);
    const bool empty = text.trimmed().isEmpty();
    // Empty text passes and clears the date, because parse gives a null date for it. Non-empty
    // text must parse to a valid date inside the range.
    if (!empty && (!typed.isValid() || typed < m_minimum || typed > m_maximum)) {
        showDate(); // not a date the field takes: the previous one stays
        return;
    }
    if (typed != m_date) {
        m_date = typed;
        showDate();
        Q_EMIT dateEdited(m_date);
        return;
    }
    showDate();
}

void DateEdit::showCalendar()
{
    if (m_edit->isReadOnly()) {
        return;
    }
    auto* popup = new QWidget(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(1, 1, 1, 1);
    auto* calendar = new QCalendarWidget(popup);
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setDateRange(m_minimum, m_maximum);
    // With no date, the calendar starts on today clamped into the allowed range.
    calendar->setSelectedDate(m_date.isValid() ? m_date : qBound(m_minimum, QDate::currentDate(), m_maximum));
    calendar->setGridVisible(true);
    layout->addWidget(calendar);
    connect(calendar, &QCalendarWidget::activated, this, [this, popup](const QDate& picked) {
        popup->close();
        if (picked != m_date) {
            m_date = picked;
            showDate();
            Q_EMIT dateEdited(m_date);
        }
        m_edit->setFocus();
    });
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    calendar->setFocus();
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::FocusOut) {
            // Leaving the field commits the typed text first, so listeners of editingFinished
            // already see the new date.
            commitTyped();
            // Opening the calendar is not leaving the field.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
                Q_EMIT editingFinished();
            }
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier)) {
                showCalendar();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kasszel
