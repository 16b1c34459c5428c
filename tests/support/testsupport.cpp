/*
 * Reads the PostgreSQL test server from the environment and provides small helpers for queries and
 * memory use.
 */
#include "testsupport.h"

#include "db/database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <sys/resource.h>

namespace kasszel::test {

PgTestServer pgTestServer()
{
    PgTestServer s;
    const QString address = qEnvironmentVariable("KASSZEL_TEST_PG");
    if (address.isEmpty()) {
        return s;
    }
    // The address is split at the last colon: "db:5433" gives host "db" and port 5433, while "db"
    // keeps port 5432. Text after the colon that is not a number gives port 0.
    const int colon = address.lastIndexOf(QLatin1Char(':'));
    s.host = colon > 0 ? address.left(colon) : address;
    if (colon > 0) {
        s.port = address.mid(colon + 1).toInt();
    }
    s.user = qEnvironmentVariable("KASSZEL_TEST_PG_USER", QStringLiteral("kasszel"));
    s.password = qEnvironmentVariable("KASSZEL_TEST_PG_PASSWORD");
    return s;
}

QStringList QueryRows(Database& db, const QString& sql)
{
    QSqlQuery q = db.exec(sql);
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) {
            cells << q.value(i).toString();
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux, ru_maxrss is counted in kilobytes.
    return usage.ru_maxrss;
}

} // namespace kasszel::test
