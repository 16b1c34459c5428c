#include "voucherlayout.h"
#include "gui/common/dialogbutton.h"

#include "gui/common/amountedit.h"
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

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

const QStringList kLineCaptions{QStringLiteral("Jogcím:"), QStringLiteral("Bizonylatszám:"),
                                QStringLiteral("Szöveg:"), QStringLiteral("Összeg:")};

} // namespace

VoucherLayout::VoucherLayout(QWidget* parent) : QWidget(parent)
{
    heading = boldLabel(QString(), this);
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    heading->setFont(big);
    numberLabel = boldLabel(QString(), this);
    numberLabel->setObjectName(QStringLiteral("SorszamLabel"));
    numberLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    registerName = boldLabel(QString(), this);

    dateCaption = new QLabel(this);
    DBDatum = new DateEdit(this);
    DBDatum->setObjectName(QStringLiteral("DBDatum"));
    balanceLabel = new QLabel(this);
    balanceLabel->setObjectName(QStringLiteral("EgyenlegLabel"));
    nameCaption = new QLabel(this);
    EditUgyfelnev = new LookupEdit(this);
    EditUgyfelnev->setObjectName(QStringLiteral("EditUgyfelnev"));
    EditUgyfelnev->setMaxLength(100);

    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        EditJogcim[i] = new LookupEdit(this);
        EditJogcim[i]->setObjectName(QStringLiteral("EditJogcim") + n);
        EditJogcim[i]->setMaxLength(20);
        DBBizonylatszam[i] = new QLineEdit(this);
        DBBizonylatszam[i]->setObjectName(QStringLiteral("DBBizonylatszam") + n);
        DBBizonylatszam[i]->setMaxLength(22);
        EditSzoveg[i] = new LookupEdit(this);
        EditSzoveg[i]->setObjectName(QStringLiteral("EditSzoveg") + n);
        EditSzoveg[i]->setMaxLength(100);
        osszeg[i] = new AmountEdit(this);
        osszeg[i]->setObjectName(QStringLiteral("osszeg") + n);
    }
    for (int i = 0; i < 3; ++i) {
        m_lineNumbers << new QLabel(QStringLiteral("%1.").arg(i + 1), this);
    }
    for (const QString& c : kLineCaptions) {
        m_lineCaptions << new QLabel(c, this);
        m_columnCaptions << boldLabel(c, this);
    }
    totalCaption = boldLabel(QStringLiteral("ÖSSZESEN:"), this);
    totalLabel = boldLabel(QString(), this);
    totalLabel->setObjectName(QStringLiteral("OsszesenLabel"));
    totalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    roundingCaption = new QLabel(QStringLiteral("Kerekítés:"), this);
    roundingLabel = new QLabel(this);
    roundingLabel->setObjectName(QStringLiteral("KerekitesLabel"));
    roundingLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    singleRounding = new QLabel(this);
    singleRounding->setObjectName(QStringLiteral("KerekitesEgysoros"));

    rateCaption = new QLabel(this);
    EditArfolyam = new AmountEdit(this);
    EditArfolyam->setObjectName(QStringLiteral("EditArfolyam"));
    EditArfolyam->setDecimals(4);
    EditArfolyam->setNegativeAllowed(false);
    EditArfolyam->setMaximum(Money::fromWhole(999999));
    EditArfolyam->setMaxTyped(14);
    UjArfolyamBtn = new QToolButton(this);
    UjArfolyamBtn->setObjectName(QStringLiteral("UjArfolyamBtn"));
    UjArfolyamBtn->setText(QStringLiteral("+"));
    UjArfolyamBtn->setToolTip(QStringLiteral("Árfolyam rögzítése"));
    UjArfolyamBtn->setFocusPolicy(Qt::NoFocus);
    forintLabel = new QLabel(this);
    forintLabel->setObjectName(QStringLiteral("ForintLabel"));

    m_attachmentCaption = new QLabel(QStringLiteral("Mellékletek száma:"), this);
    DBMelleklet = new QSpinBox(this);
    DBMelleklet->setObjectName(QStringLiteral("DBMelleklet"));
    DBMelleklet->setRange(0, 999);
    DBMelleklet->setButtonSymbols(QAbstractSpinBox::NoButtons);
    DBMelleklet->setAlignment(Qt::AlignRight);
    DBMelleklet->setFixedWidth(DBMelleklet->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    m_attachmentHint =
        new QLabel(QStringLiteral("(a pénztárbizonylathoz csatolt alapbizonylatok darabszáma)"), this);

    MentesBtn = MakeDialogButton(this, QStringLiteral("&Mentés"), QStringLiteral("MentesBtn"),
                                 QStringLiteral("[F10]"), 110);
    MegseBtn = MakeDialogButton(this, QStringLiteral("Mégse"), QStringLiteral("MegseBtn"),
                                QStringLiteral("[Esc]"), 110);
    NezetBtn = MakeDialogButton(this, {}, QStringLiteral("NezetBtn"), QStringLiteral("Nézet [Alt+N]"), 110);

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

    m_lines = new QGridLayout;
    m_lines->setHorizontalSpacing(8);
    m_bottom = new QGridLayout;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(NezetBtn);
    buttons->addStretch();
    buttons->addWidget(MentesBtn);
    buttons->addWidget(MegseBtn);

    auto* main = new QVBoxLayout(this);
    main->addLayout(header);
    main->addLayout(registerRow);
    main->addWidget(rule);
    main->addLayout(m_lines);
    main->addLayout(m_bottom);
    main->addStretch();
    main->addLayout(buttons);
    arrange();
}

void VoucherLayout::setThreeLines(bool three)
{
    m_threeLines = three;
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
    for (QGridLayout* grid : {m_lines, m_bottom}) {
        while (grid->count()) {
            delete grid->takeAt(0);
        }
    }
    // Line 1 is the only line of the one-line arrangement; the others stay hidden there.
    for (int i = 1; i < 3; ++i) {
        for (QWidget* w : {static_cast<QWidget*>(EditJogcim[i]), static_cast<QWidget*>(DBBizonylatszam[i]),
                           static_cast<QWidget*>(EditSzoveg[i]), static_cast<QWidget*>(osszeg[i])}) {
            w->setVisible(m_threeLines);
        }
    }
    for (QLabel* l : m_lineCaptions) {
        l->setVisible(!m_threeLines);
    }
    for (QLabel* l : m_columnCaptions + m_lineNumbers) {
        l->setVisible(m_threeLines);
    }
    totalCaption->setVisible(m_threeLines);
    totalLabel->setVisible(m_threeLines);
    roundingCaption->setVisible(m_threeLines && m_roundingVisible);
    roundingLabel->setVisible(m_threeLines && m_roundingVisible);
    singleRounding->setVisible(!m_threeLines && m_roundingVisible);

    int row = 0;
    m_lines->addWidget(dateCaption, row, 0);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(DBDatum);
    dateRow->addSpacing(12);
    dateRow->addWidget(balanceLabel);
    dateRow->addStretch(1);
    m_lines->addLayout(dateRow, row++, 1, 1, 4);
    m_lines->addWidget(nameCaption, row, 0);
    m_lines->addWidget(EditUgyfelnev, row++, 1, 1, m_threeLines ? 3 : 4);

    if (!m_threeLines) {
        // One line: its four fields under each other, as wide as the name.
        const QList<QWidget*> fields{EditJogcim[0], DBBizonylatszam[0], EditSzoveg[0], osszeg[0]};
        for (int f = 0; f < 4; ++f) {
            m_lines->addWidget(m_lineCaptions[f], row, 0);
            if (f == 3) {
                auto* amountRow = new QHBoxLayout;
                amountRow->addWidget(osszeg[0]);
                amountRow->addSpacing(8);
                amountRow->addWidget(singleRounding);
                amountRow->addStretch();
                m_lines->addLayout(amountRow, row++, 1, 1, 4);
            } else {
                m_lines->addWidget(fields[f], row++, 1, 1, 4);
            }
        }
        osszeg[0]->setFixedWidth(160);
        EditUgyfelnev->setMinimumWidth(420);
    } else {
        for (int c = 0; c < 4; ++c) {
            m_lines->addWidget(m_columnCaptions[c], row, c + 1);
        }
        ++row;
        for (int i = 0; i < 3; ++i) {
            m_lines->addWidget(m_lineNumbers[i], row, 0, Qt::AlignRight);
            m_lines->addWidget(EditJogcim[i], row, 1);
            m_lines->addWidget(DBBizonylatszam[i], row, 2);
            m_lines->addWidget(EditSzoveg[i], row, 3);
            m_lines->addWidget(osszeg[i], row++, 4);
            osszeg[i]->setFixedWidth(140);
            EditJogcim[i]->setMinimumWidth(170);
            DBBizonylatszam[i]->setMinimumWidth(150);
            EditSzoveg[i]->setMinimumWidth(240);
        }
        m_lines->addWidget(totalCaption, row, 3, Qt::AlignRight);
        m_lines->addWidget(totalLabel, row++, 4);
        m_lines->addWidget(roundingCaption, row, 3, Qt::AlignRight);
        m_lines->addWidget(roundingLabel, row++, 4);
    }
    m_lines->setColumnStretch(1, m_threeLines ? 2 : 0);
    m_lines->setColumnStretch(2, m_threeLines ? 2 : 0);
    m_lines->setColumnStretch(3, m_threeLines ? 4 : 1);

    int bottomRow = 0;
    for (QWidget* w : {static_cast<QWidget*>(rateCaption), static_cast<QWidget*>(EditArfolyam),
                       static_cast<QWidget*>(UjArfolyamBtn), static_cast<QWidget*>(forintLabel)}) {
        w->setVisible(m_rateRowVisible);
    }
    if (m_rateRowVisible) {
        m_bottom->addWidget(rateCaption, bottomRow, 0);
        auto* rateRow = new QHBoxLayout;
        EditArfolyam->setFixedWidth(140);
        rateRow->addWidget(EditArfolyam);
        rateRow->addWidget(UjArfolyamBtn);
        rateRow->addWidget(forintLabel);
        rateRow->addStretch();
        m_bottom->addLayout(rateRow, bottomRow++, 1);
    }
    m_bottom->addWidget(m_attachmentCaption, bottomRow, 0);
    auto* attachmentRow = new QHBoxLayout;
    attachmentRow->addWidget(DBMelleklet);
    attachmentRow->addWidget(m_attachmentHint);
    attachmentRow->addStretch();
    m_bottom->addLayout(attachmentRow, bottomRow, 1);
    m_bottom->setColumnMinimumWidth(
        0, nameCaption->fontMetrics().horizontalAdvance(QStringLiteral("Összeg befizetője: ")));
    m_lines->setColumnMinimumWidth(0, m_bottom->columnMinimumWidth(0));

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
    QList<QWidget*> order{DBDatum, EditUgyfelnev};
    const int lines = m_threeLines ? 3 : 1;
    for (int i = 0; i < lines; ++i) {
        order << EditJogcim[i] << DBBizonylatszam[i] << EditSzoveg[i] << osszeg[i];
    }
    if (m_rateRowVisible) {
        order << EditArfolyam;
    }
    order << DBMelleklet << MentesBtn << MegseBtn;
    if (NezetBtn->isVisible()) {
        order << NezetBtn;
    }
    return order;
}

} // namespace kasszel
