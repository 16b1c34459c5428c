#pragma once

#include <QKeySequence>
#include <QPushButton>

class QLabel;

namespace kasszel {

// A large button of a button panel: its caption with the "&" letter underlined, and under it
// the key that presses it ("[ Alt+B ]"). The window binds that key itself; the "&" letter binds
// nothing, because on some buttons the two differ.
class BigButton : public QPushButton {
    Q_OBJECT
  public:
    BigButton(const QString& caption, const QKeySequence& key, QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    QKeySequence key() const { return m_key; }
    // The caption as read: without the "&".
    static QString plainCaption(const QString& caption);
    // The caption as rich text with the "&" letter underlined.
    static QString underlinedCaption(const QString& caption);

  private:
    QString m_caption;
    QKeySequence m_key;
};

} // namespace kasszel
