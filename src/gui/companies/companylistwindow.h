#pragma once

#include "companies/companylist.h"
#include "gui/common/listwindow.h"

#include <functional>

namespace kasszel {

// "Cégek karbantartása": the administrator's list of companies with new, modify, delete and
// refresh; backup and restore wait for their own windows.
class CompanyListWindow : public ListWindow {
    Q_OBJECT
  public:
    CompanyListWindow(RuntimeContext& ctx, CompanyDatabases& databases, QWidget* parent = nullptr);

    void newCompany();
    void deleteCurrent();

  Q_SIGNALS:
    // After every reading of the list: whether a company switch is offered (more than one
    // company exists), and the current company's name as it now stands.
    void companiesRead(bool switchOffered, const QString& currentCompanyName);

  protected:
    QList<ListRow> fetchRows(const ListSort& sort) override;
    void modifyCurrent() override;
    void showEvent(QShowEvent* event) override;

  private:
    void openEditor(int companyId);

    CompanyDatabases& m_databases;
    CompanyList m_list;
    bool m_placedOnCurrent = false;
};

} // namespace kasszel
