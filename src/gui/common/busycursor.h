#pragma once

namespace kasszel {

// The hourglass for the length of a scope; nested uses stack.
class BusyCursor {
  public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Whether the hourglass is showing (some work is running on the one thread).
bool IsBusy();

} // namespace kasszel
