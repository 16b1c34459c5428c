#pragma once

#include <QObject>

namespace kasszel {

struct RuntimeContext;

// Installed on the application: while the "Navigálás" option is "Enter", Enter in an input
// field of the program's own windows moves the focus on as Tab would; grids, the cells being
// edited in them, multi-line texts and the system's dialogs keep Enter. Enter on a focused
// button presses it, whatever the option.
class EnterNavigation : public QObject {
    Q_OBJECT
  public:
    explicit EnterNavigation(const RuntimeContext& ctx, QObject* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const RuntimeContext& m_ctx;
};

// Whether Enter in this widget moves on under Enter navigation.
bool TakesEnterAsNext(const QWidget* widget);

} // namespace kasszel
