#pragma once

#include <QString>
#include <functional>

namespace kasszel {

// Receives the progress texts of a long step ("Kapcsolódás a kiszolgálóhoz", ...): the
// splash or progress window shows them, the command-line tool prints them. May be empty.
using StatusCallback = std::function<void(const QString&)>;

inline void reportStatus(const StatusCallback& status, const QString& text)
{
    if (status) {
        status(text);
    }
}

} // namespace kasszel
