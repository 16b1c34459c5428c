#pragma once

#include "common/filterbuilders.h"
#include "optionlist.h"

#include <QString>
#include <QStringList>

namespace kasszel::cli {

// The text criteria the journal, turnover and chart commands share, one per field of their
// filter dialogs: --partner, --document, --title, --text, each with its --…-match mode
// (starts, equals or contains). A text longer than the dialog's field is refused. Options not
// given leave `texts` as it is. False with the message in `error`.
bool ReadVoucherTextOptions(const OptionList& options, VoucherTextCriteria& texts, QString* error);
// Those options' names, each text's followed by its mode's.
const QStringList& VoucherTextOptionNames();

} // namespace kasszel::cli
