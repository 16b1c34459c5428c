#pragma once

#include <QString>
#include <cstdio>

namespace kasszel::bench {

// One line on standard output at once, so a table stays readable beside a child's output.
inline void print(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace kasszel::bench
