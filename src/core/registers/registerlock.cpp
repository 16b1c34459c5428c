/*
 * Opens a register's write transaction: the immediate transaction starts first, then LockRegister
 * reads the settings, in member order. A lock timeout from either is rethrown with the busy text,
 * keeping the driver text and code; any other error passes on unchanged.
 */
#include "registerlock.h"

namespace kasszel {

RegisterWriteTransaction::RegisterWriteTransaction(Database& db, int registerId)
try : m_tx(db, Database::TxMode::Immediate), m_settings(LockRegister(db, registerId)) {
} catch (const DbError& e) {
    if (e.isLockTimeout()) {
        throw DbError(RegisterBusyText(), e.driverText(), e.nativeCode(), DbError::Kind::LockTimeout);
    }
    throw;
}

QString RegisterBusyText()
{
    return QStringLiteral(
        "Egy másik munkaállomás éppen ebben a pénztárban dolgozik, ezért a művelet most nem "
        "végezhető el.\rKérem, próbálja újra néhány másodperc múlva!");
}

} // namespace kasszel
