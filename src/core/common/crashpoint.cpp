#include "crashpoint.h"

#include <QByteArray>
#include <QHash>
#include <cstdlib>

namespace kasszel {

void CrashPoint(const char* name)
{
    static const QByteArray wanted = qgetenv("KASSZEL_CRASH_AT");
    if (wanted.isEmpty()) {
        return;
    }
    static QHash<QByteArray, int> passed;
    const QByteArray point(name);
    const int n = ++passed[point];
    if (wanted == point || wanted == point + '#' + QByteArray::number(n)) {
        std::_Exit(86); // no destructors, no flushing: nothing after this point happens
    }
}

} // namespace kasszel
