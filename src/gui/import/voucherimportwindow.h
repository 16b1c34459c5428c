#pragma once

#include "cashbook/voucherimport.h"
#include "importwizard.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;

namespace kasszel {

class VoucherPreviewModel;

// "Adatok beemelése Excel-ből": paid invoices of a workbook become vouchers of the journal's
// register, receipts or payments by the kind. The steps' rules are VoucherImport's.
class VoucherImportWindow : public ImportWizard {
    Q_OBJECT
  public:
    VoucherImportWindow(RuntimeContext& ctx, int registerId, VoucherImportKind kind,
                        QWidget* parent = nullptr);

    // Loads the register (warning when it is gone) and the remembered choices. False: do not show.
    bool prepare();

    QComboBox* columnCombo(ImportColumn column) const { return m_combos[size_t(column)]; }
    QCheckBox* skipDuplicatesBox = nullptr; // CBKihagyas
    QCheckBox* addRatesBox = nullptr;       // CBArfolyamBovit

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
    void buildColumnPage();
    VoucherImportOptions options() const;

    VoucherImport m_import;
    VoucherImportKind m_kind;
    std::array<QComboBox*, kImportColumnCount> m_combos{};
    std::array<QLabel*, kImportColumnCount> m_labels{};
    VoucherPreviewModel* m_preview = nullptr;
};

} // namespace kasszel
