#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace kasszel {
class Database;
}

namespace kasszel::test {

// Pins the process locale to Hungarian for the lifetime of the guard, so separators and
// names do not depend on the machine running the tests.
class HungarianLocale {
  public:
    HungarianLocale() : m_previous(QLocale())
    {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    }
    ~HungarianLocale() { QLocale::setDefault(m_previous); }

  private:
    QLocale m_previous;
};

// The PostgreSQL test server given by the test script: KASSZEL_TEST_PG=host:port, with
// KASSZEL_TEST_PG_USER and KASSZEL_TEST_PG_PASSWORD. Empty when no server is available.
struct PgTestServer {
    QString host;
    int port = 5432;
    QString user;
    QString password;
    bool isSet() const { return !host.isEmpty(); }
};
PgTestServer pgTestServer();

// Every row of a query as its cells joined with "|", for comparing whole tables in one go.
QStringList QueryRows(Database& db, const QString& sql);

// The process's peak resident memory so far, in kilobytes.
long PeakKilobytes();

} // namespace kasszel::test
