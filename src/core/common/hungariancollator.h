#pragma once

#include <QCollator>

namespace kasszel {

// Hungarian order, case-insensitive and accent-sensitive: how names compare everywhere in the
// program (the databases' "hu_ci" collation and lists sorted in memory). One per thread.
QCollator& HungarianCollator();

} // namespace kasszel
