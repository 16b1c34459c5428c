/*
 * Shared Hungarian texts for the chart window's refusals and for the outcome of saving its
 * picture.
 */
#pragma once

#include <QString>

namespace kasszel::chartmessages {

inline const QString pieCompare = QStringLiteral("Ez a funkció kördiagram esetén nem elérhető!");
// Balances of one register have no filter.
inline const QString noFilter = QStringLiteral("Ennél a grafikonnál a Szűrés funkció nem elérhető!");
inline const QString saved = QStringLiteral("A kép mentése sikeresen befejeződött!");
inline const QString saveFailed = QStringLiteral("A kép mentése nem sikerült!");

} // namespace kasszel::chartmessages
