#pragma once

#include "common/filterbuilders.h"
#include "common/lookupmode.h"

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace kasszel {

class LookupEdit;

// The four text criteria of the journal, turnover and chart filters, one row each: a caption,
// the match mode ("kezdődik:", "pontosan:", "tartalmazza:") and the text; the partner, title
// and text fields offer the master lists. The widgets keep the object names the stored
// layouts and the help know.
class VoucherTextFields {
  public:
    // The widgets are children of `parent`; a field is at least `minimumFieldWidth` wide.
    explicit VoucherTextFields(QWidget* parent, int minimumFieldWidth = 0);

    // Puts the rows into `grid` from `row` on (caption, mode, field in columns 0, 1, 2);
    // returns the row after them.
    int addRows(QGridLayout* grid, int row) const;

    void load(const VoucherTextCriteria& texts);
    // The texts trimmed, as a criterion compares them.
    void store(VoucherTextCriteria& texts) const;

    void setLookupLists(const QStringList& partners, const QStringList& titles, const QStringList& texts);
    void setLookupMode(LookupMode mode);

    QComboBox* partnerMode = nullptr;
    LookupEdit* partnerEdit = nullptr;
    QComboBox* documentMode = nullptr;
    QLineEdit* documentEdit = nullptr;
    QComboBox* titleMode = nullptr;
    LookupEdit* titleEdit = nullptr;
    QComboBox* textMode = nullptr;
    LookupEdit* textEdit = nullptr;

  private:
    struct Row {
        QString caption;
        QComboBox* mode = nullptr;
        QWidget* field = nullptr; // a LookupEdit or a QLineEdit
        TextCriteria VoucherTextCriteria::*criteria = nullptr;
    };
    QWidget* m_parent;
    QList<Row> m_rows;
};

} // namespace kasszel
