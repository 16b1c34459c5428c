/*
 * Builds every control of the voucher editor once, in the constructor, and places them with
 * arrange(), which empties the two grids and refills them for the current flags. The three setters
 * store a flag and rearrange at once, so the controls are never recreated and keep their text and
 * values across a switch. The upper grid holds the date, the name and either the one line with a
 * caption beside each field, or three lines under column captions with the total and rounding
 * rows. The lower grid holds the rate row, when shown, and the attachment row, and each arrange
 * also rebuilds the tab chain from tabOrder().
 */
#include "voucherlayout.h"
#include "gui/common/dialogbutton.h"

#include "common/voucherlengths.h"
#include "gui/common/amountedit.h"
#include "gui/common/boldlabel.h"
#include "gui/common/dateedit.h"
#include "gui/common/lookupedit.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace kasszel {

namespace {

// A label whose text follows the typing keeps the room of its usual longest text and never
// widens the window; a longer text wraps onto a second line.
void reserveRoom(QLabel* label, const QString& longest)
{
    // The measured width becomes the floor the layout keeps, and the Ignored policy makes the
    // layout disregard the size hint of the current text.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(longest));
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setWordWrap(true);
}

// One list feeds both caption sets, and its order must match the field order title, document
// number, text, amount used in arrange().
const QStringList kLineCaptions{QStringLiteral("Jogcím:"), QStringLiteral("Bizonylatszám:"),
                                QStringLiteral("Szöveg:"), QStringLiteral("Összeg:")};

} // namespace

VoucherLayout::VoucherLayout(QWidget* parent) : QWidget(parent)
{
    heading = BoldLabel(QString(), this);
    QFont big = heading->font();
    // For example, a 9 pt default font becomes 12.6 pt in the heading.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    heading->setFont(big);
    numberLabel = BoldLabel(QString(), this);
    numberLabel->setObjectName(QStringLiteral("SorszamLabel"));
    numberLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    registerName = BoldLabel(QString(), this);

    dateCaption = new QLabel(this);
    dateEdit = new DateEdit(this);
    dateEdit->setObjectName(QStringLiteral("DBDatum"));
    balanceLabel = new QLabel(this);
    balanceLabel->setObjectName(QStringLiteral("EgyenlegLabel"));
    nameCaption = new QLabel(this);
    nameEdit = new LookupEdit(this);
    nameEdit->setObjectName(QStringLiteral("EditUgyfelnev"));
    // Every text field is capped at its limit from voucherlengths, so typing stops at that many
    // characters.
    nameEdit->setMaxLength(voucherlengths::kPartner);

    // All three item lines exist from the start, whatever the arrangement; index i carries line
    // number i + 1 in its object names, so index 0 gives EditJogcim1, DBBizonylatszam1 and so on.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        titleEdits[i] = new LookupEdit(this);
        titleEdits[i]->setObjectName(QStringLiteral("EditJogcim") + n);
        titleEdits[i]->setMaxLength(voucherlengths::kTitle);
        documentEdits[i] = new QLineEdit(this);
        documentEdits[i]->setObjectName(QStringLiteral("DBBizonylatszam") + n);
        documentEdits[i]->setMaxLength(voucherlengths::kDocument);
        textEdits[i] = new LookupEdit(this);
        textEdits[i]->setObjectName(QStringLiteral("EditSzoveg") + n);
        textEdits[i]->setMaxLength(voucherlengths::kText);
        amountEdits[i] = new AmountEdit(this);
        amountEdits[i]->setObjectName(QStringLiteral("osszeg") + n);
    }
    for (int i = 0; i < 3; ++i) {
        m_lineNumbers << new QLabel(QStringLiteral("%1.").arg(i + 1), this);
    }
    // Each caption text yields two labels, a plain one beside the single line and a bold one above
    // a column, so both lists have four entries in the order of kLineCaptions.
    for (const QString& c : kLineCaptions) {
        m_lineCaptions << new QLabel(c, this);
        m_columnCaptions << BoldLabel(c, this);
    }
    totalCaption = BoldLabel(QStringLiteral("ÖSSZESEN:"), this);
    totalLabel = BoldLabel(QString(), this);
    totalLabel->setObjectName(QStringLiteral("OsszesenLabel"));
    totalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    roundingCaption = new QLabel(QStringLiteral("Kerekítés:"), this);
    roundingLabel = new QLabel(this);
    roundingLabel->setObjectName(QStringLiteral("KerekitesLabel"));
    roundingLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    singleRounding = new QLabel(this);
    singleRounding->setObjectName(QStringLiteral("KerekitesEgysoros"));
    // Each label that changes with the typing reserves the width of its widest usual text, so the
    // window size stays put while amounts are typed.
    reserveRoom(balanceLabel, QStringLiteral("napi záróegyenleg: -999 999 999,00 EUR, befizetés után: "
                                             "-999 999 999,00 EUR."));
    reserveRoom(totalLabel, QStringLiteral("999 999 999 999 EUR"));
    reserveRoom(roundingLabel, QStringLiteral("-2 Ft"));
    reserveRoom(singleRounding, QStringLiteral("(Kerekítés: -2 Ft)"));

    rateCaption = new QLabel(this);
    rateEdit = new AmountEdit(this);
    rateEdit->setObjectName(QStringLiteral("EditArfolyam"));
    // The rate takes four decimals, no sign, a value up to 999999 and at most 14 typed characters.
    rateEdit->setDecimals(4);
    rateEdit->setNegativeAllowed(false);
    rateEdit->setMaximum(Money::fromWhole(999999));
    rateEdit->setMaxTyped(14);
    newRateButton = new QToolButton(this);
    newRateButton->setObjectName(QStringLiteral("UjArfolyamBtn"));
    newRateButton->setText(QStringLiteral("+"));
    newRateButton->setToolTip(QStringLiteral("Árfolyam rögzítése"));
    newRateButton->setFocusPolicy(Qt::NoFocus);
    forintLabel = new QLabel(this);
    forintLabel->setObjectName(QStringLiteral("ForintLabel"));
    reserveRoom(forintLabel, QStringLiteral("(999 999 999 999 Ft)"));

    m_attachmentCaption = new QLabel(QStringLiteral("Mellékletek száma:"), this);
    attachmentsEdit = new QSpinBox(this);
    attachmentsEdit->setObjectName(QStringLiteral("DBMelleklet"));
    attachmentsEdit->setRange(0, 999);
    attachmentsEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    attachmentsEdit->setAlignment(Qt::AlignRight);
    // Five zeros plus 12 pixels leave room for the three digits of 999 inside the spin box frame.
    attachmentsEdit->setFixedWidth(attachmentsEdit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) +
                                   12);
    m_attachmentHint =
        new QLabel(QStringLiteral("(a pénztárbizonylathoz csatolt alapbizonylatok darabszáma)"), this);

    saveButton = MakeDialogButton(this, QStringLiteral("&Mentés"), QStringLiteral("MentesBtn"),
                                  QStringLiteral("[F10]"), 110);
    cancelButton = MakeDialogButton(this, QStringLiteral("Mégse"), QStringLiteral("MegseBtn"),
                                    QStringLiteral("[Esc]"), 110);
    // Its text stays empty here; the window sets it from the editor each time it rearranges.
    viewButton = MakeDialogButton(this, {}, QStringLiteral("NezetBtn"), QStringLiteral("Nézet [Alt+N]"), 110);

    auto* header = new QHBoxLayout;
    header->addWidget(heading);
    header->addStretch();
    header->addWidget(numberLabel);
    auto* registerRow = new QHBoxLayout;
    registerRow->addWidget(new QLabel(QStringLiteral("PÉNZTÁR NEVE:"), this));
    registerRow->addWidget(registerName);
    registerRow->addStretch();
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    // Only these two grids are rebuilt by arrange(); the header, the register row, the rule and
    // the buttons keep their places.
    m_lines = new QGridLayout;
    m_lines->setHorizontalSpacing(8);
    m_bottom = new QGridLayout;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(viewButton);
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);

    auto* main = new QVBoxLayout(this);
    main->addLayout(header);
    main->addLayout(registerRow);
    main->addWidget(rule);
    main->addLayout(m_lines);
    main->addLayout(m_bottom);
    main->addStretch();
    main->addLayout(buttons);
    // The first arrangement uses the member defaults: one line, rate row shown, rounding shown.
    arrange();
}

void VoucherLayout::setThreeLines(bool three)
{
    m_threeLines = three;
    // Every setter rearranges at once, even when the flag did not change.
    arrange();
}

void VoucherLayout::setRateRowVisible(bool visible)
{
    m_rateRowVisible = visible;
    arrange();
}

void VoucherLayout::setRoundingVisible(bool visible)
{
    m_roundingVisible = visible;
    arrange();
}

void VoucherLayout::arrange()
{
    // Deleting a taken item removes only the layout item; the widgets stay children of this
    // widget, and the nested row layouts from the last arrange go with their items.
    for (QGridLayout* grid : {m_lines, m_bottom}) {
        while (grid->count()) {
            delete grid->takeAt(0);
        }
    }
    // Line 1 is the only line of the one-line arrangement; the others stay hidden there.
    for (int i = 1; i < 3; ++i) {
        for (QWidget* w : {static_cast<QWidget*>(titleEdits[i]), static_cast<QWidget*>(documentEdits[i]),
                           static_cast<QWidget*>(textEdits[i]), static_cast<QWidget*>(amountEdits[i])}) {
            w->setVisible(m_threeLines);
        }
    }
    // The plain captions belong to the one-line arrangement, the column captions and line numbers
    // to the three-line one.
    for (QLabel* l : m_lineCaptions) {
        l->setVisible(!m_threeLines);
    }
    for (QLabel* l : m_columnCaptions + m_lineNumbers) {
        l->setVisible(m_threeLines);
    }
    totalCaption->setVisible(m_threeLines);
    totalLabel->setVisible(m_threeLines);
    // Rounding shows as its own row under the total with three lines, and beside the single amount
    // with one line; either way only while rounding is enabled.
    roundingCaption->setVisible(m_threeLines && m_roundingVisible);
    roundingLabel->setVisible(m_threeLines && m_roundingVisible);
    singleRounding->setVisible(!m_threeLines && m_roundingVisible);

    int row = 0;
    m_lines->addWidget(dateCaption, row, 0);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(dateEdit);
    dateRow->addSpacing(12);
    dateRow->addWidget(balanceLabel);
    dateRow->addStretch(1);
    // The date row spans columns 1 to 4 in both arrangements.
    m_lines->addLayout(dateRow, row++, 1, 1, 4);
    m_lines->addWidget(nameCaption, row, 0);
    // With three lines the name spans the title, document and text columns and leaves the amount
    // column free.
    m_lines->addWidget(nameEdit, row++, 1, 1, m_threeLines ? 3 : 4);

    if (!m_threeLines) {
        // One line: its four fields under each other, as wide as the name.
        const QList<QWidget*> fields{titleEdits[0], documentEdits[0], textEdits[0], amountEdits[0]};
        for (int f = 0; f < 4; ++f) {
            m_lines->addWidget(m_lineCaptions[f], row, 0);
            // The amount shares its row with the single-line rounding text instead of spanning the
            // row alone.
            if (f == 3) {
                auto* amountRow = new QHBoxLayout;
                amountRow->addWidget(amountEdits[0]);
                amountRow->addSpacing(8);
                amountRow->addWidget(singleRounding);
                amountRow->addStretch();
                m_lines->addLayout(amountRow, row++, 1, 1, 4);
            } else {
                m_lines->addWidget(fields[f], row++, 1, 1, 4);
            }
        }
        // Widths are set again on every arrange because the two arrangements give the same amount
        // field different fixed widths, 160 here and 140 in columns.
        amountEdits[0]->setFixedWidth(160);
        nameEdit->setMinimumWidth(420);
    } else {
        // Column 0 is left for the line numbers, so the captions start at column 1.
        for (int c = 0; c < 4; ++c) {
            m_lines->addWidget(m_columnCaptions[c], row, c + 1);
        }
        ++row;
        for (int i = 0; i < 3; ++i) {
            m_lines->addWidget(m_lineNumbers[i], row, 0, Qt::AlignRight);
            m_lines->addWidget(titleEdits[i], row, 1);
            m_lines->addWidget(documentEdits[i], row, 2);
            m_lines->addWidget(textEdits[i], row, 3);
            m_lines->addWidget(amountEdits[i], row++, 4);
            amountEdits[i]->setFixedWidth(140);
            titleEdits[i]->setMinimumWidth(170);
            documentEdits[i]->setMinimumWidth(150);
            textEdits[i]->setMinimumWidth(240);
        }
        // Total and rounding sit right-aligned under the text column, with their values in the
        // amount column.
        m_lines->addWidget(totalCaption, row, 3, Qt::AlignRight);
        m_lines->addWidget(totalLabel, row++, 4);
        m_lines->addWidget(roundingCaption, row, 3, Qt::AlignRight);
        m_lines->addWidget(roundingLabel, row++, 4);
    }
    // With three lines, extra width is shared 2:2:4 between title, document and text; for example,
    // 80 spare pixels give 20, 20 and 40.
    m_lines->setColumnStretch(1, m_threeLines ? 2 : 0);
    m_lines->setColumnStretch(2, m_threeLines ? 2 : 0);
    m_lines->setColumnStretch(3, m_threeLines ? 4 : 1);

    int bottomRow = 0;
    // The rate row's widgets are hidden and left out of the grid together, so the attachment row
    // then takes row 0.
    for (QWidget* w : {static_cast<QWidget*>(rateCaption), static_cast<QWidget*>(rateEdit),
                       static_cast<QWidget*>(newRateButton), static_cast<QWidget*>(forintLabel)}) {
        w->setVisible(m_rateRowVisible);
    }
    if (m_rateRowVisible) {
        m_bottom->addWidget(rateCaption, bottomRow, 0);
        auto* rateRow = new QHBoxLayout;
        rateEdit->setFixedWidth(140);
        rateRow->addWidget(rateEdit);
        rateRow->addWidget(newRateButton);
        rateRow->addWidget(forintLabel);
        rateRow->addStretch();
        m_bottom->addLayout(rateRow, bottomRow++, 1);
    }
    m_bottom->addWidget(m_attachmentCaption, bottomRow, 0);
    auto* attachmentRow = new QHBoxLayout;
    attachmentRow->addWidget(attachmentsEdit);
    attachmentRow->addWidget(m_attachmentHint);
    attachmentRow->addStretch();
    m_bottom->addLayout(attachmentRow, bottomRow, 1);
    // Both grids get the same first-column width, measured from the longer name caption in the
    // caption's font, so all captions above and below end at one edge.
    m_bottom->setColumnMinimumWidth(
        0, nameCaption->fontMetrics().horizontalAdvance(QStringLiteral("Összeg befizetője: ")));
    m_lines->setColumnMinimumWidth(0, m_bottom->columnMinimumWidth(0));

    // Consecutive widgets are chained pairwise, so the order runs date, name, the shown item
    // fields, and so on.
    QWidget* previous = nullptr;
    for (QWidget* w : tabOrder()) {
        if (previous) {
            setTabOrder(previous, w);
        }
        previous = w;
    }
}

QList<QWidget*> VoucherLayout::tabOrder() const
{
    QList<QWidget*> order{dateEdit, nameEdit};
    // Only the lines in use are tabbed through: one line gives four item fields, three lines give
    // twelve.
    const int lines = m_threeLines ? 3 : 1;
    for (int i = 0; i < lines; ++i) {
        order << titleEdits[i] << documentEdits[i] << textEdits[i] << amountEdits[i];
    }
    if (m_rateRowVisible) {
        order << rateEdit;
    }
    order << attachmentsEdit << saveButton << cancelButton;
    // The view button joins the chain last and only when isVisible() reports it shown.
    if (viewButton->isVisible()) {
        order << viewButton;
    }
    return order;
}

} // namespace kasszel
