// What the exports of VLLOG32 share.
#pragma once

#include "LogWords.h"

namespace actlog {

// vlres, as VLCOMM32 handed it out.
HINSTANCE ResourceLibrary();

// The word tables from `strings`, or false after the error box of a missing string.
bool LoadWordsOrShow(HINSTANCE strings, tagLOGWORDS& words);

} // namespace actlog
