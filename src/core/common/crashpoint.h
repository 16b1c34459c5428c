#pragma once

namespace kasszel {

// A named point between two steps of a multi-file operation (a backup's renames, a restore's
// switch). When the environment variable KASSZEL_CRASH_AT names it ("name", or "name#N" for its
// N-th passing in the process), the process ends there at once, as a power cut would end it;
// the tests use this to show that every such point leaves the old state or the new one.
// Otherwise it does nothing.
void CrashPoint(const char* name);

} // namespace kasszel
