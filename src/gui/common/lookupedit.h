#pragma once

#include "common/lookupmode.h"

#include <QComboBox>

class QCompleter;
class QStringListModel;

namespace kasszel {

// A text field with a drop-down list of master-data names (partners, titles, texts). Any
// text may be typed; the list only helps, following the "Törzs keresés módja" option.
class LookupEdit : public QComboBox {
    Q_OBJECT
  public:
    explicit LookupEdit(QWidget* parent = nullptr);

    void setEntries(const QStringList& names);
    QStringList entries() const;
    void setMode(LookupMode mode);
    LookupMode mode() const { return m_mode; }
    void setMaxLength(int length);

    QString text() const { return currentText(); }
    void setText(const QString& text);

    QCompleter* typingCompleter() const { return m_completer; }

  Q_SIGNALS:
    // The text shown changed other than through setText/setEntries: typing, a completion, a
    // name highlighted or chosen in either list. Whoever keeps the value gets what is shown.
    void textEdited(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void applyMode();
    void takeCompletion();

    QStringListModel* m_names;
    QCompleter* m_completer;
    LookupMode m_mode = LookupMode::AutoPopup;
    bool m_settingText = false;
};

} // namespace kasszel
