/*
 * Builds the voucher list print dialog from the list's current options and writes the user's
 * choices back into those same options when the user confirms. The constructor sets each radio
 * button and check box from VoucherListOptions and groups them into three boxes. It also installs
 * a default preview step that shows the list's report with the list's printer setup. confirm()
 * copies the controls into the options before asking the list for its document, so the report
 * follows the new choices. The dialog is accepted only when the preview step returns true, and
 * setPreviewFunction can replace that step.
 */
#include "voucherlistdialog.h"

#include "context/runtimecontext.h"
#include "gui/common/confirmbuttons.h"
#include "gui/common/help.h"
#include "previewwindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kasszel {

VoucherListDialog::VoucherListDialog(RuntimeContext& ctx, VoucherList& list, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("BizonylatlistanyomtForm"), Sizing::Fixed,
                    helptopics::voucherListPrint, parent),
      m_list(list)
{
    setWindowTitle(QStringLiteral("Bizonylat lista nyomtatása"));
    const VoucherListOptions& o = list.options();
    simpleButton = new QRadioButton(QStringLiteral("Egyszerű lista"), this);
    simpleButton->setObjectName(QStringLiteral("RBEgyszeru"));
    detailedButton = new QRadioButton(QStringLiteral("Részletes lista"), this);
    detailedButton->setObjectName(QStringLiteral("RBReszletes"));
    (o.detailed ? detailedButton : simpleButton)->setChecked(true);
    dateBox = new QCheckBox(QStringLiteral("Lista dátumának megjelenítése"), this);
    dateBox->setObjectName(QStringLiteral("CBDatum"));
    dateBox->setChecked(o.printDate);
    rowLinesBox = new QCheckBox(QStringLiteral("Sor segéd rácsozás"), this);
    rowLinesBox->setObjectName(QStringLiteral("CBRacsozas"));
    rowLinesBox->setToolTip(QStringLiteral("Minden sort vízszintes vonallal különít el egymástól."));
    rowLinesBox->setChecked(o.style.rowLines);
    shadingBox = new QCheckBox(QStringLiteral("Sor segéd satírozás"), this);
    shadingBox->setObjectName(QStringLiteral("CBSatirozas"));
    shadingBox->setToolTip(QStringLiteral("Minden második sort halvány szürke színnel jelez."));
    shadingBox->setChecked(o.style.shading);

    // Wraps the given widgets in a titled group box with a vertical layout; the group box is
    // parented to the dialog, so Qt deletes it with the dialog.
    const auto group = [this](const QString& title, const QList<QWidget*>& widgets) {
        auto* box = new QGroupBox(title, this);
        auto* l = new QVBoxLayout(box);
        for (QWidget* w : widgets) {
            l->addWidget(w);
        }
        return box;
    };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group(QStringLiteral("Lista típusa:"), {simpleButton, detailedButton}));
    layout->addWidget(group(QStringLiteral("Tartalmi beállítások:"), {dateBox}));
    layout->addWidget(group(QStringLiteral("Stílus beállítások:"), {rowLinesBox, shadingBox}));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(makeHelpLink());
    bottom->addLayout(MakeConfirmButtons(this, &okButton));
    layout->addLayout(bottom);

    // The default step reads m_list.printerSetup() at each call, not once at construction, so the
    // printer setup current at confirm time is used.
    m_preview = [this](const ReportDocument& doc) {
        return ShowPreview(context(), doc, m_list.printerSetup(), this);
    };
    connect(okButton, &QPushButton::clicked, this, &VoucherListDialog::confirm);
}

void VoucherListDialog::confirm()
{
    // The options are changed through a reference into the list, so the new choices stay in the
    // list even when the preview returns false and the dialog stays open.
    VoucherListOptions& o = m_list.options();
    o.detailed = detailedButton->isChecked();
    o.printDate = dateBox->isChecked();
    o.style.rowLines = rowLinesBox->isChecked();
    o.style.shading = shadingBox->isChecked();
    // The options must be written first, because m_list.confirm() builds the document from them;
    // the dialog closes only on a true result.
    if (m_preview(m_list.confirm())) {
        accept();
    }
}

} // namespace kasszel
