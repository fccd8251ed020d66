// The program profile record velmora.bin in the program directory: what the administrator
// fixes for every user. An object reads the whole record when it is made.
#pragma once

#include "kernel/types.h"

#include <array>
#include <string>

class CSharedData {
public:
    static constexpr size_t kRecordSize = 2228;
    static constexpr size_t kUseRecordDirectories = 526;  // WORD
    static constexpr size_t kComputerNameSource = 528;    // WORD: non-zero, the Windows name

    CSharedData();

    // A new record: all zero, the five allow-change words 1.
    void SetDefaults();
    // The file as far as it reaches (a shorter file leaves the rest as it was); a missing
    // or unreadable file changes nothing.
    void Load();

    WORD GetWord(size_t offset) const;
    WORD GetComputerNameSource() const { return GetWord(kComputerNameSource); }
    // The record's path: the directory of the module that holds this code, "/velmora.bin".
    static std::string RecordPath();

private:
    std::array<BYTE, kRecordSize> m_record{};
    int m_changed = 0;
};
