#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

namespace kasszel {

// The escape character of every LIKE pattern the program builds; the SQL goes with
// likeEscapeClause().
inline constexpr QChar kLikeEscape = QLatin1Char('!');
// " escape '!'", to follow "like ?".
QString likeEscapeClause();

// Turns what the user typed into a LIKE pattern, to be bound as a value: "*" matches any
// run of characters, "?" any one character, "**" is a literal asterisk; "%", "_" and the
// escape character typed by the user match themselves. Apostrophes and quotes need nothing,
// the pattern is never part of the SQL text.
QString LikePattern(QStringView typed);

} // namespace kasszel
