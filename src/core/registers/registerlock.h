#pragma once

#include "db/database.h"
#include "registers/registersettings.h"

namespace kasszel {

// A transaction that owns one register's vouchers until it ends: every path that writes
// numbers (save, delete, reorder, renumbering) runs inside one, so two workstations never
// hand out the same number. PostgreSQL locks the register row; SQLite takes the write lock
// at once. The register's settings are read after the lock, so they are current. A lock that
// another workstation holds longer than the connection's lock timeout fails with a DbError of
// kind LockTimeout carrying RegisterBusyText().
QString RegisterBusyText();

class RegisterWriteTransaction {
  public:
    RegisterWriteTransaction(Database& db, int registerId);
    RegisterWriteTransaction(const RegisterWriteTransaction&) = delete;
    RegisterWriteTransaction& operator=(const RegisterWriteTransaction&) = delete;

    const RegisterSettings& settings() const { return m_settings; }
    void commit() { m_tx.commit(); }

  private:
    Transaction m_tx;
    RegisterSettings m_settings;
};

} // namespace kasszel
