// The modem database: the records of VLMODEM.DAT, built once when the file is opened.
//
//   [modem 3]                 a record the lists show (number 1 to 32766)
//   name=Generic V.34 modem   at most 32 characters, unique ignoring case
//   speed=14                  BYTE +36, the speed code the device page maps to its list
//   flags=1                   WORD +40: bit 0 hardware flow control, bit 1 error
//                             correction, bit 2 compression
//   link=103                  WORD +38: the continuation record holding the full record
//   init=...                  command slots, see kModemCommandSlots
//   [continuation 103]        the full record of the modem that links it: its head is the
//                             linking modem's (name, speed, format, flags), its own number
//                             and no link; the lists skip it
//
// A listed record fits the 1024 bytes a list reads into; a longer one goes into a
// continuation record.
#pragma once

#include "kernel/types.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vl::cfgmgr {

// The command strings after the head, in this order; the unnamed slots stay empty.
inline constexpr std::array<std::string_view, 15> kModemCommandSlots = {
    "init", "dial", "hangup", "escape", "answer", "autoanswer", "", "", "",
    "reset", "", "", "", "", "responses",
};

inline constexpr size_t kModemListBuffer = 1024;
inline constexpr size_t kModemNameLength = 32;

struct ModemRecord {
    WORD number = 0;
    bool continuation = false;
    std::string name;
    std::vector<BYTE> bytes;
};

class ModemDatabase {
public:
    // 0 or a VLCFG_E_ code; `error` says what is wrong with a file that is refused.
    static int Load(const std::string& path, ModemDatabase& out, std::string& error);

    const ModemRecord* FindByName(std::string_view name) const; // listed records only
    const ModemRecord* FindByNumber(WORD number) const;
    // The listed record after `last` in the order of `key` (VLCFG_KEY_NAME or
    // VLCFG_KEY_NUMBER); the first one when `last` is null.
    const ModemRecord* Following(const ModemRecord* last, int key) const;

private:
    std::vector<ModemRecord> m_records;
};

} // namespace vl::cfgmgr
