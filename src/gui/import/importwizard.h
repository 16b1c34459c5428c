#pragma once

#include "common/statuscallback.h"
#include "gui/common/kasszeldialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QVBoxLayout;

namespace kasszel {

class HeaderBand;

// The four steps shared by the spreadsheet imports: the workbook and its rows, the columns
// (the import's own page), the reading with its log, the preview and the import. The rules
// are the import's core class; this window moves between the steps and shows what it says.
class ImportWizard : public KasszelDialog {
    Q_OBJECT
  public:
    ImportWizard(RuntimeContext& ctx, const QString& windowName, const QString& caption,
                 const QString& helpTopic, QWidget* parent);

    int step() const { return m_step; }

    QPushButton* nextButton = nullptr;   // "&Tovább"
    QPushButton* backButton = nullptr;   // "&Vissza"
    QPushButton* cancelButton = nullptr; // "Mégse"
    QLineEdit* fileEdit = nullptr;
    QPushButton* browseButton = nullptr; // "T&allózás"
    QLineEdit* firstRowEdit = nullptr;
    QLineEdit* lastRowEdit = nullptr;
    QLabel* progressLabel = nullptr;
    QPlainTextEdit* logView = nullptr;
    QLabel* previewLabel = nullptr;
    QTableView* previewGrid = nullptr;

    void reject() override;

  protected:
    // The import's page of step 2, to be filled by the import.
    QWidget* columnPage() const { return m_columnPage; }
    // Step 1 gets a line of its own above the rows (the master import names the browse button).
    void setFileIntro(const QString& text);
    int firstRow() const;
    int lastRow() const;
    void setRows(int first, int last);

    // The checks of leaving steps 1 and 2, with their warnings and focus; true: go on.
    virtual bool leaveFileStep() = 0;
    virtual bool leaveColumnStep() = 0;
    // Reads the workbook; false after a warning when it cannot be read at all.
    virtual bool readTable(const StatusCallback& progress) = 0;
    virtual QStringList readLog() const = 0;
    virtual int stagedRows() const = 0;
    // Fills the preview grid after a reading.
    virtual void showPreview() = 0;
    // Imports; true closes the window with OK.
    virtual bool finish() = 0;
    // Called when a step is shown, to focus its first control.
    virtual void stepShown(int step);

    void browse(const QString& filter);

  private:
    void buildLayout(const QString& caption);
    QWidget* buildFilePage();
    QWidget* buildReadPage();
    QWidget* buildPreviewPage();
    void goTo(int step);
    void next();
    void back();
    void read();

    int m_step = 1;
    HeaderBand* m_header = nullptr;
    QLabel* m_stepTitle = nullptr;
    QLabel* m_fileIntro = nullptr;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_columnPage = nullptr;
};

namespace importtexts {
inline const QString openFilter = QStringLiteral("Excel fájlok (*.xls *.xlsx)");
inline const QString continueHint = QStringLiteral("A folytatáshoz kattintson a Tovább gombra!");
} // namespace importtexts

} // namespace kasszel
