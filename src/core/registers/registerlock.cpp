#include "registerlock.h"

namespace kasszel {

RegisterWriteTransaction::RegisterWriteTransaction(Database& db, int registerId)
    : m_tx(db, Database::TxMode::Immediate), m_settings(LockRegister(db, registerId))
{
}

} // namespace kasszel
