#pragma once

#include "common/datelimits.h"

#include <QDate>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace kasszel {

// A date field that may also be empty: typed in the short date format (or as eight digits),
// or picked from the calendar of its button (Alt+Down). Text that is not a date in range is
// refused when the field is left and the previous date comes back.
class DateEdit : public QWidget {
    Q_OBJECT
  public:
    explicit DateEdit(QWidget* parent = nullptr);

    QDate date() const { return m_date; }
    void setDate(const QDate& date);
    void clear() { setDate(QDate()); }
    bool isEmpty() const { return !m_date.isValid(); }

    // The date pickers of the program accept the allowed dates (datelimits.h) unless told otherwise.
    void setDateRange(const QDate& minimum, const QDate& maximum);
    QDate maximumDate() const { return m_maximum; }
    QDate minimumDate() const { return m_minimum; }

    QLineEdit* lineEdit() const { return m_edit; }
    void setReadOnly(bool readOnly);

    // The text the field reads as a date: a null date for empty or unreadable text.
    static QDate parse(const QString& text);

  Q_SIGNALS:
    // The user typed or picked another date (or emptied the field).
    void dateEdited(const QDate& date);
    // The field lost the focus (after the typed text was read).
    void editingFinished();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void commitTyped();
    void showCalendar();
    void showDate();

    QLineEdit* m_edit;
    QToolButton* m_button;
    QDate m_date;
    QDate m_minimum = kEarliestAllowedDate;
    QDate m_maximum = kLatestAllowedDate;
};

} // namespace kasszel
