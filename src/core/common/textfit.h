#pragma once

#include <QString>
#include <functional>

namespace kasszel {

// Shortens a caption one character at a time, showing "..." after what is left, until
// `fits` accepts it (or nothing is left). The full text stays the caption's hint.
QString CutWithEllipsis(const QString& full, const std::function<bool(const QString&)>& fits);

} // namespace kasszel
