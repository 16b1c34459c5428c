#pragma once

#include <QString>

namespace kasszel {

// The build number stored in every company database's "Build" row. A database written by a
// newer build is refused; an older one is upgraded in place.
inline int ProgramBuildNumber()
{
    return KASSZEL_BUILD_NUMBER;
}

// Four dot-separated numbers, the last one the build number.
inline QString ProgramVersion()
{
    return QStringLiteral(KASSZEL_VERSION ".%1").arg(KASSZEL_BUILD_NUMBER);
}

} // namespace kasszel
