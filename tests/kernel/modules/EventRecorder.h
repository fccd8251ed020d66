// What the test modules' entry points and the test programs saw, in order. Each event
// is also appended to the file named by $VL_TEST_EVENTS, for a child process to report.
#pragma once

#include <string>
#include <vector>

namespace vl::test {

void RecordEvent(const std::string& event);
// The events since the last call.
std::vector<std::string> TakeEvents();

} // namespace vl::test
