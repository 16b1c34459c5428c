/*
 * Groups the text criteria of a voucher filter: partner, document number, title and text, each
 * with a match-mode combo and a field. The first, third and fourth fields are LookupEdits, and the
 * document number is a plain QLineEdit. Each Row ties a caption, a combo and a field to a member
 * of VoucherTextCriteria through a pointer-to-member, so addRows, load and store handle all four
 * rows in one loop. The widgets are parented to the given widget but only placed into a grid by
 * addRows.
 */
#include "vouchertextfields.h"

#include "common/voucherlengths.h"
#include "lookupedit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace kasszel {

namespace {
QString fieldText(QWidget* field)
{
    // A LookupEdit is asked through its own text. Any other field is assumed to be a QLineEdit.
    if (auto* lookup = qobject_cast<LookupEdit*>(field)) {
        return lookup->text();
    }
    return static_cast<QLineEdit*>(field)->text();
}

void setFieldText(QWidget* field, const QString& text)
{
    // LookupEdit::setText is used so the program's own change is not reported through textEdited.
    if (auto* lookup = qobject_cast<LookupEdit*>(field)) {
        lookup->setText(text);
    } else {
        static_cast<QLineEdit*>(field)->setText(text);
    }
}

// In the order of TextMatch.
QComboBox* matchModeCombo(QWidget* parent, const QString& objectName)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->addItems(
        {QStringLiteral("kezdődik:"), QStringLiteral("pontosan:"), QStringLiteral("tartalmazza:")});
    return combo;
}
} // namespace

VoucherTextFields::VoucherTextFields(QWidget* parent, int minimumFieldWidth) : m_parent(parent)
{
    // Each row's mode before its field: the tab order follows the order the widgets are made.
    const auto add = [&](const QString& caption, QComboBox* mode, auto* edit, const QString& name,
                         int maxLength, TextCriteria VoucherTextCriteria::*criteria) {
        // The same lambda works for LookupEdit and QLineEdit, because both have setObjectName,
        // setMaxLength and setMinimumWidth.
        edit->setObjectName(name);
        edit->setMaxLength(maxLength);
        // A width of 0 or less leaves the field's own minimum width.
        if (minimumFieldWidth > 0) {
            edit->setMinimumWidth(minimumFieldWidth);
        }
        m_rows << Row{caption, mode, edit, criteria};
    };
    partnerMode = matchModeCombo(parent, QStringLiteral("ugyfelnevszurmod"));
    partnerEdit = new LookupEdit(parent);
    add(QStringLiteral("Partner neve:"), partnerMode, partnerEdit, QStringLiteral("ugyfelnev"),
        voucherlengths::kPartner, &VoucherTextCriteria::partner);
    documentMode = matchModeCombo(parent, QStringLiteral("bizonylatszamszurmod"));
    documentEdit = new QLineEdit(parent);
    add(QStringLiteral("Bizonylatszám:"), documentMode, documentEdit, QStringLiteral("bizonylatszam"),
        voucherlengths::kDocument, &VoucherTextCriteria::document);
    titleMode = matchModeCombo(parent, QStringLiteral("jogcimszurmod"));
    titleEdit = new LookupEdit(parent);
    add(QStringLiteral("Jogcím:"), titleMode, titleEdit, QStringLiteral("Jogcim"), voucherlengths::kTitle,
        &VoucherTextCriteria::title);
    textMode = matchModeCombo(parent, QStringLiteral("szovegszurmod"));
    textEdit = new LookupEdit(parent);
    add(QStringLiteral("Szöveg:"), textMode, textEdit, QStringLiteral("szoveg"), voucherlengths::kText,
        &VoucherTextCriteria::text);
}

int VoucherTextFields::addRows(QGridLayout* grid, int row) const
{
    for (const Row& r : m_rows) {
        // Each row fills columns 0 to 2 (caption, mode, field) and then moves down one row. The
        // return value is the first free row, so callers can add more rows below.
        grid->addWidget(new QLabel(r.caption, m_parent), row, 0);
        grid->addWidget(r.mode, row, 1);
        grid->addWidget(r.field, row, 2);
        ++row;
    }
    return row;
}

void VoucherTextFields::load(const VoucherTextCriteria& texts)
{
    for (const Row& r : m_rows) {
        const TextCriteria& c = texts.*r.criteria;
        // The combo index is the TextMatch value, which relies on the combo items being in
        // TextMatch order.
        r.mode->setCurrentIndex(int(c.mode));
        setFieldText(r.field, c.text);
    }
}

void VoucherTextFields::store(VoucherTextCriteria& texts) const
{
    for (const Row& r : m_rows) {
        // Surrounding spaces are trimmed from the stored text, so a field holding only spaces is
        // stored as an empty text.
        texts.*r.criteria = TextCriteria{TextMatch(r.mode->currentIndex()), fieldText(r.field).trimmed()};
    }
}

void VoucherTextFields::setLookupLists(const QStringList& partners, const QStringList& titles,
                                       const QStringList& texts)
{
    // setEntries keeps the text each field already shows, so refreshing the lists does not clear a
    // typed criterion.
    partnerEdit->setEntries(partners);
    titleEdit->setEntries(titles);
    textEdit->setEntries(texts);
}

void VoucherTextFields::setLookupMode(LookupMode mode)
{
    // The mode applies to the three lookup fields only; the document number has no list.
    for (LookupEdit* e : {partnerEdit, titleEdit, textEdit}) {
        e->setMode(mode);
    }
}

} // namespace kasszel
