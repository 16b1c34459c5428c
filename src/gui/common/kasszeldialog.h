#pragma once

#include <QDialog>
#include <QPointer>

namespace kasszel {

struct RuntimeContext;

// Base of the program's modal windows. A resizable window takes its remembered size when shown
// and stores it when closed; a fixed dialog reappears where it was during the run. F1 opens
// the window's help topic. Closing gives the focus back to the window that opened it.
class KasszelDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Sizing { Fixed, Resizable };

    KasszelDialog(RuntimeContext& ctx, const QString& windowName, Sizing sizing, const QString& helpTopic,
                  QWidget* parent = nullptr);

    RuntimeContext& context() const { return m_ctx; }
    const QString& helpTopic() const { return m_helpTopic; }
    // The window's "Segítség [F1]" link.
    QWidget* makeHelpLink();
    void done(int result) override;

  protected:
    // A window whose help page follows what it shows.
    void setHelpTopic(const QString& topic) { m_helpTopic = topic; }
    void showEvent(QShowEvent* event) override;

  private:
    RuntimeContext& m_ctx;
    Sizing m_sizing;
    QString m_helpTopic;
    bool m_placed = false;
    QPointer<QWidget> m_opener;
    QPointer<QWidget> m_openerFocus;
};

} // namespace kasszel
