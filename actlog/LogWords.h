// The word tables of the log lines, loaded from the resource library each time a record
// is written or a report or archive is made.
#pragma once

#include "kernel/types.h"

#include <string_view>

#pragma pack(push, 1)
struct tagLOGWORDS {
    char Words[20][21];         // strings 1111-1130: categories and keywords
    char HostEndWords[10][31];  // strings 1101-1110: how a host session ended
    char DetailWordsA[9][21];   // strings 1092-1100
    char DetailWordsB[4][31];   // strings 1150-1153
};
#pragma pack(pop)

namespace actlog {

// Loads every word of the four tables from `strings`; false when one of them is missing
// (a line with an empty category or keyword could not be read back).
bool LoadLogWords(HINSTANCE strings, tagLOGWORDS& words);

// Word `id` (1111-1130) of the Words table.
std::string_view LogWord(const tagLOGWORDS& words, UINT id);

// Words chosen by a record's index; an index outside its table gives the neutral word.
std::string_view HostEndWord(const tagLOGWORDS& words, int index);
std::string_view DetailWordA(const tagLOGWORDS& words, int index);
std::string_view DetailWordB(const tagLOGWORDS& words, int index);

inline constexpr std::string_view kNeutralWord = "-";

} // namespace actlog
