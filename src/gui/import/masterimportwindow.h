#pragma once

#include "importwizard.h"
#include "masterdata/masterimport.h"

class QComboBox;
class QLabel;
class QStringListModel;

namespace kasszel {

// "Partnerek / Jogcímek / Szövegtörzs beemelése Excel-ből": names from one column of a
// workbook into a name table of the master data. The steps' rules are MasterImport's.
class MasterImportWindow : public ImportWizard {
    Q_OBJECT
  public:
    MasterImportWindow(RuntimeContext& ctx, MasterTable table, QWidget* parent = nullptr);

    QComboBox* columnCombo = nullptr; // OszlopNev
    QComboBox* offerCombo = nullptr;  // Felajanlastipus

  protected:
    bool leaveFileStep() override;
    bool leaveColumnStep() override;
    bool readTable(const StatusCallback& progress) override;
    QStringList readLog() const override { return m_import.log(); }
    int stagedRows() const override { return int(m_import.staged().size()); }
    void showPreview() override;
    bool finish() override;
    void stepShown(int step) override;

  private:
    MasterImportOptions options() const;

    MasterTable m_table;
    MasterImport m_import;
    QStringListModel* m_preview = nullptr;
};

} // namespace kasszel
