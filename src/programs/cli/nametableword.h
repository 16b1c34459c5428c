#pragma once

#include "masterdata/mastertable.h"

#include <QString>
#include <optional>

namespace kasszel::cli {

// The name list a command names: "partners", "titles" or "texts"; nothing for another word.
std::optional<MasterTable> NameTableFromWord(const QString& word);

} // namespace kasszel::cli
