// The records a process publishes of its top-level windows, one file per process
// (proc-<place>.windows), replaced whole on every change that others can see.
#pragma once

#include "kernel/types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vl::user::desktop {

struct WindowRecord {
    uint32_t handle = 0;
    DWORD processId = 0;
    DWORD threadId = 0;
    WORD classAtom = 0;
    bool visible = false;
    bool iconic = false;
    std::string className;
    std::string caption;
};

// Longest caption a record keeps; a longer one is cut there.
inline constexpr size_t kMaxRecordCaption = 1024;
inline constexpr size_t kMaxRecordClassName = 256;

// The text of a record file: a header line, then a line per window, top of the z-order first.
std::string FormatWindowRecords(const std::vector<WindowRecord>& records);
// Nullopt for a file that is damaged or not a record file at all.
std::optional<std::vector<WindowRecord>> ParseWindowRecords(const std::string& text);

} // namespace vl::user::desktop
