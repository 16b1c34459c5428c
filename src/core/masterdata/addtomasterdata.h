#pragma once

#include <QChar>
#include <QString>

namespace kasszel {

struct RuntimeContext;

// Feeds a text typed into a voucher into its master table (UGYFEL, JOGCIM or SZOVEGTORZS) so
// it is offered next time: a new name is added with the voucher's type when the user may add
// to that table; a name offered only with the other type is widened to both ("M") when the
// user may modify it. Rights are tested quietly, errors are ignored: the voucher is saved
// already and this is a convenience.
void AddToMasterData(const RuntimeContext& ctx, const QString& table, const QString& text, QChar voucherType);

} // namespace kasszel
