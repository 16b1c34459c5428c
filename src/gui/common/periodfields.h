#pragma once

namespace kasszel {

class DateEdit;
class MessageInterface;

// The filter dialogs' check of their two dates, the same for every filter and report: when
// they cannot be a period the warning is shown, the focus goes to the start date and the
// answer is false.
bool CheckPeriodFields(MessageInterface& messages, DateEdit& from, const DateEdit& to);

} // namespace kasszel
