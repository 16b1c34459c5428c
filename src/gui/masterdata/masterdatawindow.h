#pragma once

#include "gui/common/listwindow.h"
#include "masterdata/masterlist.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QTreeWidget;

namespace kasszel {

// "Törzsadatok karbantartása": the category tree on the left and the chosen category's list,
// with new, modify, delete and refresh; the exchange rates show their download panel below.
class MasterDataWindow : public ListWindow {
    Q_OBJECT
  public:
    explicit MasterDataWindow(RuntimeContext& ctx, QWidget* parent = nullptr);

    QTreeWidget* tree() const { return m_tree; }
    std::optional<MasterTable> category() const { return m_category; }
    void chooseCategory(MasterTable table);

    void newRecord();
    void exportList();
    void importNames();
    void deleteCurrent();

    QGroupBox* ratePanel() const { return m_ratePanel; }
    QComboBox* yearCombo() const { return m_year; }
    QCheckBox* automaticRates() const { return m_automaticRates; }
    QPushButton* downloadButton() const { return m_download; }
    // "MNB árfolyamok letöltése internetről" for the chosen year.
    void downloadRates();
    QPushButton* exportButton() const { return m_export; }
    QPushButton* importButton() const { return m_import; }

  protected:
    QList<ListRow> fetchRows(const ListSort& sort) override;
    void modifyCurrent() override;
    void showEvent(QShowEvent* event) override;

  private:
    QGroupBox* buildRatePanel();
    // Opens the record window; a saved record becomes the list's current one.
    void editRecord(int id);

    std::optional<MasterTable> m_category;
    QTreeWidget* m_tree;
    QGroupBox* m_ratePanel;
    QComboBox* m_year = nullptr;
    QPushButton* m_download = nullptr;
    QCheckBox* m_automaticRates = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_import = nullptr;
};

} // namespace kasszel
