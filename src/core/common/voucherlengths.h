#pragma once

namespace kasszel::voucherlengths {

// The longest texts a voucher's fields hold, as PENZMOZGASOK stores them; every field, filter
// and import that takes one of these texts uses these.
inline constexpr int kPartner = 100;
inline constexpr int kTitle = 20;
inline constexpr int kDocument = 22;
inline constexpr int kText = 100;

} // namespace kasszel::voucherlengths
