// The help-id map: per dialog or page template id, its (control, topic) pairs.
#pragma once

#include "kernel/types.h"

#include <span>

namespace vlcomm {

struct HelpIdTable {
    WORD dialog;
    const DWORD* pairs;  // ended by (0, 0)
};

// Every dialog's table, by template id.
std::span<const HelpIdTable> HelpIdTables();

// Empties the map (the library is unloading); the next lookup builds it again.
void ClearHelpIds();

} // namespace vlcomm
