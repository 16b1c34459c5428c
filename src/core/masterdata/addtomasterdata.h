#pragma once

#include "common/vouchertype.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace kasszel {

struct RuntimeContext;

// Feeds a text typed into a voucher into its master table (UGYFEL, JOGCIM or SZOVEGTORZS) so
// it is offered next time: a new name is added with the voucher's type when the user may add
// to that table; a name offered only with the other type is widened to both ("M") when the
// user may modify it. Rights are tested quietly, errors are ignored: the voucher is saved
// already and this is a convenience.
void AddToMasterData(const RuntimeContext& ctx, const QString& table, const QString& text,
                     VoucherType voucherType);

// The company's automatic master data (its setting lists "NEV", "JOGCIM", "SZOVEG"): what saved
// or imported vouchers carry is fed into those lists through AddToMasterData, each text once per
// voucher type however many vouchers carry it.
class AutomaticMasterData {
  public:
    // Reads the company's setting; without it nothing is added.
    explicit AutomaticMasterData(const RuntimeContext& ctx);

    void add(VoucherType voucherType, const QString& partner, const QStringList& titles,
             const QStringList& texts);

  private:
    void addOnce(const QString& table, const QString& text, VoucherType voucherType);

    const RuntimeContext& m_ctx;
    bool m_partners = false;
    bool m_titles = false;
    bool m_texts = false;
    QSet<QString> m_done;
};

} // namespace kasszel
