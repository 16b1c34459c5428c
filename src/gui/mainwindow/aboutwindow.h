#pragma once

#include "gui/common/kasszeldialog.h"
#include "mainscreen/datasourcechange.h"

class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace kasszel {

class LinkLabel;

// "Névjegy": the program's name and version, this computer's name and the data source it uses,
// which the administrator may change here (the program then ends to start anew).
class AboutWindow : public KasszelDialog {
    Q_OBJECT
  public:
    // The result when the data source was changed and the program must restart.
    static constexpr int RestartRequired = 2;

    AboutWindow(RuntimeContext& ctx, const QStringList& commandLine, QWidget* parent = nullptr);

    LinkLabel* dataSourceLink() const { return m_link; }
    QLineEdit* dataSourceEditor() const { return m_editor; }
    bool editing() const;
    void startEditing();
    void saveDataSource();
    void cancelEditing();

  private:
    DataSourceChange m_change;
    QStackedWidget* m_stack;
    LinkLabel* m_link;
    QLineEdit* m_editor;
};

} // namespace kasszel
