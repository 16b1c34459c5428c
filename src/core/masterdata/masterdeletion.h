#pragma once

#include "masterdata/mastertable.h"

#include <QString>

namespace kasszel {

struct RuntimeContext;

namespace masterdeletionmessages {
inline const QString isDefault = QStringLiteral("Alapértelmezettnek kijelölt tétel biztonsági okokból nem "
                                                "törölhető!\rAmennyiben mindenképp szeretné törölni ezt a "
                                                "tételt, úgy szüntesse meg az alapértelmezett kijelölést!");
inline const QString lastRegister =
    QStringLiteral("Ez a pénztár nem törölhető, mert legalább 1 pénztárnak kell szerepelnie a rendszerben!");
inline const QString confirm = QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné ezt a tételt?");
inline const QString confirmCaption = QStringLiteral("Törlés");
inline const QString referenced =
    QStringLiteral("Ez a tétel nem törölhető, mert a rendszerben hivatkozás történik rá!");
} // namespace masterdeletionmessages

// Deletes one master record as the current user, with every guard in order: the rights
// (for a register first the register itself), the default mark, the last register, the
// confirmation (No keeps it), a register still used by vouchers. The rates of a currency go
// with its last register. True when the record was deleted; refusals and a failing statement
// have been shown (after any lock was released).
bool DeleteMasterRecord(RuntimeContext& ctx, MasterTable table, qint64 id);

} // namespace kasszel
