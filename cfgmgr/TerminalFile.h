// The terminal-emulation file: the records of VLTERM.DAT in file order.
//
//   [terminal 3]       WORD +18, the emulation number (unique)
//   name=VT100         +0, at most 16 characters
//   offered=1          BYTE +17: 1 listed for the user (the default), 0 kept back
//   columns=80         WORD +20 (default 80)
//   rows=24            WORD +22 (default 24)
//   type=vt100         +24, at most 31 characters: the name a remote host knows it by
#pragma once

#include "kernel/types.h"

#include <array>
#include <string>
#include <vector>

namespace vl::cfgmgr {

using TerminalRecord = std::array<BYTE, 106>;

// 0 or a VLCFG_E_ code; `error` says what is wrong with a file that is refused.
int LoadTerminalFile(const std::string& path, std::vector<TerminalRecord>& out, std::string& error);

} // namespace vl::cfgmgr
