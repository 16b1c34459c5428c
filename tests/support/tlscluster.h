#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace kasszel::test {

// A PostgreSQL cluster of its own that speaks TLS, started by scripts/pg-cluster.sh --tls on a
// free port of 127.0.0.1 and stopped again at the end. Its certificate names "localhost" only
// and is signed by `authority()`; `otherAuthority()` signed nothing of it.
class TlsCluster {
  public:
    TlsCluster();
    ~TlsCluster();
    TlsCluster(const TlsCluster&) = delete;
    TlsCluster& operator=(const TlsCluster&) = delete;

    // Empty when it runs; otherwise why it could not be started (no openssl, no server).
    QString unavailable() const { return m_unavailable; }
    int port() const { return m_port; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    QString authority() const { return m_authority; }
    QString otherAuthority() const { return m_otherAuthority; }

  private:
    QString m_dir;
    QString m_unavailable;
    int m_port = 0;
    QString m_user;
    QString m_password;
    QString m_authority;
    QString m_otherAuthority;
    bool m_started = false;
};

} // namespace kasszel::test
