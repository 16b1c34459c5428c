/*
 * Lets the user pick the paper size and the copy counts for printing a set of vouchers together,
 * and offers a free function that prints a single voucher. The dialog starts from
 * StoredVoucherBulkChoice and gathers its controls into a VoucherBulkChoice. It hands that choice
 * with the voucher ids to PrepareVoucherBulk and passes the resulting report to a replaceable
 * preview step. It accepts only when a report was made and the preview step returned true.
 * PrintVoucherSingly prepares one voucher and either previews it or prints it directly, in both
 * cases with VoucherPrinterSetup from the settings.
 */
#include "voucherprintdialog.h"

#include "context/runtimecontext.h"
#include "gui/common/confirmbuttons.h"
#include "gui/common/help.h"
#include "previewwindow.h"
#include "print/output/printjob.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kasszel {

namespace {
// One digit 1-9; a field left empty becomes "1".
QLineEdit* copiesEdit(QWidget* parent, const QString& name, int value)
{
    // The validator pattern "[1-9]?" accepts only an empty field or one digit from 1 to 9, so 0
    // and a second digit are refused while typing.
    auto* e = new QLineEdit(QString::number(value), parent);
    e->setObjectName(name);
    e->setMaxLength(1);
    e->setMaximumWidth(32);
    // The validator is parented to the edit, so it is deleted together with the edit.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9]?")), e));
    // An empty field is allowed while typing so the digit can be replaced; when editing ends it
    // becomes "1", so clearing the field and tabbing away leaves one copy.
    QObject::connect(e, &QLineEdit::editingFinished, e, [e] {
        if (e->text().isEmpty()) {
            e->setText(QStringLiteral("1"));
        }
    });
    return e;
}

// Puts the copies edit on a row followed by its unit label; the trailing stretch keeps both at the
// left.
QHBoxLayout* withUnit(QWidget* parent, QLineEdit* edit)
{
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(new QLabel(QStringLiteral("példány"), parent));
    row->addStretch();
    return row;
}
} // namespace

VoucherPrintDialog::VoucherPrintDialog(RuntimeContext& ctx, const QList<qint64>& voucherIds, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("KasszelnyomtForm"), Sizing::Fixed, helptopics::voucherPrint, parent),
      m_ids(voucherIds)
{
    setWindowTitle(QStringLiteral("Pénztárbizonylat nyomtatás"));
    const VoucherBulkChoice stored = StoredVoucherBulkChoice(ctx);
    a4Button = new QRadioButton(QStringLiteral("A4"), this);
    a4Button->setObjectName(QStringLiteral("RBA4"));
    a5Button = new QRadioButton(QStringLiteral("A5"), this);
    a5Button->setObjectName(QStringLiteral("RBA5"));
    (stored.a4 ? a4Button : a5Button)->setChecked(true);
    receiptCopiesEdit = copiesEdit(this, QStringLiteral("EditBevPLD"), stored.receiptCopies);
    paymentCopiesEdit = copiesEdit(this, QStringLiteral("EditKiaPLD"), stored.paymentCopies);

    auto* paper = new QHBoxLayout;
    paper->addWidget(a4Button);
    paper->addWidget(a5Button);
    paper->addStretch();
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Lap típusa:"), paper);
    fields->addRow(new QLabel(QStringLiteral("Példányszámok:"), this));
    fields->addRow(QStringLiteral("Bevételi pénztárbizonylat:"), withUnit(this, receiptCopiesEdit));
    fields->addRow(QStringLiteral("Kiadási pénztárbizonylat:"), withUnit(this, paymentCopiesEdit));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(MakeConfirmButtons(this, &okButton));

    // The default step reads the voucher printer setup from the settings each time it runs.
    m_preview = [this](const ReportDocument& report) {
        return ShowPreview(context(), report, VoucherPrinterSetup(*context().settings), this);
    };
    connect(okButton, &QPushButton::clicked, this, &VoucherPrintDialog::confirm);
}

VoucherBulkChoice VoucherPrintDialog::choice() const
{
    return VoucherBulkChoice{a4Button->isChecked(), VoucherCopies(receiptCopiesEdit->text()),
                             VoucherCopies(paymentCopiesEdit->text())};
}

void VoucherPrintDialog::confirm()
{
    // An empty optional means no report could be prepared; the dialog then stays open, and the
    // preview step is not called.
    const std::optional<ReportDocument> report = PrepareVoucherBulk(context(), m_ids, choice());
    if (report && m_preview(*report)) {
        accept();
    }
}

// Returns false when the voucher could not be prepared; otherwise it returns the preview's or the
// print job's result.
bool PrintVoucherSingly(RuntimeContext& ctx, qint64 voucherId, bool preview, QWidget* parent)
{
    const std::optional<ReportDocument> report = PrepareSingleVoucher(ctx, voucherId);
    if (!report) {
        return false;
    }
    const PrinterSetup setup = VoucherPrinterSetup(*ctx.settings);
    if (preview) {
        return ShowPreview(ctx, *report, setup, parent);
    }
    // Without a preview the report goes straight to PrintReport with the same setup, and the
    // context's message sink is handed to it.
    return PrintReport(*report, setup, false, *ctx.messages);
}

} // namespace kasszel
