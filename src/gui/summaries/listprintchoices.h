#pragma once

#include "print/summaries/summaryreports.h"

#include <QWidget>

class QCheckBox;

namespace kasszel {

// The options of a printed list: "Lista dátumának megjelenítése" under "Tartalmi beállítások:",
// "Sor segéd rácsozás" and "Sor segéd satírozás" under "Stílus beállítások:", read from and
// stored under the list's own keys.
class ListPrintChoices : public QWidget {
    Q_OBJECT
  public:
    ListPrintChoices(const SettingsStore& settings, const ListPrintKeys& keys, QWidget* parent = nullptr);

    // The choices made here put on top of `options`.
    ListPrintOptions applied(ListPrintOptions options) const;
    void store(SettingsStore& settings) const;

    QCheckBox* dateBox = nullptr;
    QCheckBox* rulesBox = nullptr;
    QCheckBox* shadingBox = nullptr;

  private:
    ListPrintKeys m_keys;
};

} // namespace kasszel
