#pragma once

namespace kasszel {

// The voucher editor's input fields, so a refused check can name the one to focus.
enum class VoucherField {
    None,
    Date,
    Partner,
    Title1,
    DocumentNumber1,
    Text1,
    Amount1,
    Title2,
    DocumentNumber2,
    Text2,
    Amount2,
    Title3,
    DocumentNumber3,
    Text3,
    Amount3,
    Rate,
    Attachments,
};

// The field of item line n (1..3): title, document number, text, amount.
inline VoucherField lineTitleField(int n)
{
    return VoucherField(int(VoucherField::Title1) + 4 * (n - 1));
}
inline VoucherField lineDocumentField(int n)
{
    return VoucherField(int(VoucherField::DocumentNumber1) + 4 * (n - 1));
}
inline VoucherField lineTextField(int n)
{
    return VoucherField(int(VoucherField::Text1) + 4 * (n - 1));
}
inline VoucherField lineAmountField(int n)
{
    return VoucherField(int(VoucherField::Amount1) + 4 * (n - 1));
}

} // namespace kasszel
