#include "testsupport.h"

namespace kasszel::test {

PgTestServer pgTestServer()
{
    PgTestServer s;
    const QString address = qEnvironmentVariable("KASSZEL_TEST_PG");
    if (address.isEmpty()) {
        return s;
    }
    const int colon = address.lastIndexOf(QLatin1Char(':'));
    s.host = colon > 0 ? address.left(colon) : address;
    if (colon > 0) {
        s.port = address.mid(colon + 1).toInt();
    }
    s.user = qEnvironmentVariable("KASSZEL_TEST_PG_USER", QStringLiteral("kasszel"));
    s.password = qEnvironmentVariable("KASSZEL_TEST_PG_PASSWORD");
    return s;
}

} // namespace kasszel::test
