#pragma once

#include <QString>

namespace kasszel {

// The one text of every control and command whose function this version does not have yet.
inline const QString kNotYetAvailable =
    QStringLiteral("Ez a funkció a program ezen változatában még nem érhető el.");

} // namespace kasszel
