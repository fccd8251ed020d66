/*
 * Copies runs of consecutive string resources into the fixed-size slots of a word table struct,
 * then hands out words from it as views. LoadLogWords has to succeed before the lookups are used,
 * and the views point into the caller's struct, which must outlive them. The lookups share one
 * bounds check that answers a bad index with the neutral word.
 */
#include "LogWords.h"

#include "vllogstrings.h"

#include "kernel/modules.h"

#include <cstring>

namespace actlog {

namespace {

template <size_t Count, size_t Size>
bool LoadTable(HINSTANCE strings, UINT firstId, char (&table)[Count][Size])
{
    for (size_t i = 0; i < Count; ++i) {
        // An empty string resource counts as missing, since both load with length 0.
        if (LoadStringA(strings, firstId + static_cast<UINT>(i), table[i], static_cast<int>(Size)) <= 0)
            return false;
    }
    return true;
}

template <size_t Count, size_t Size>
std::string_view Pick(const char (&table)[Count][Size], int index)
{
    if (index < 0 || static_cast<size_t>(index) >= Count)
        return kNeutralWord;
    return {table[index], ::strnlen(table[index], Size)};
}

} // namespace

bool LoadLogWords(HINSTANCE strings, tagLOGWORDS& words)
{
    std::memset(&words, 0, sizeof words);
    return LoadTable(strings, IDS_LOG_WORDS_FIRST, words.Words) &&
           LoadTable(strings, IDS_LOG_HOSTEND_FIRST, words.HostEndWords) &&
           LoadTable(strings, IDS_LOG_DETAILA_FIRST, words.DetailWordsA) &&
           LoadTable(strings, IDS_LOG_DETAILB_FIRST, words.DetailWordsB);
}

std::string_view LogWord(const tagLOGWORDS& words, UINT id)
{
    // Id 1113 becomes index 2; an id below the first becomes negative and Pick refuses it.
    return Pick(words.Words, static_cast<int>(id) - IDS_LOG_WORDS_FIRST);
}

std::string_view HostEndWord(const tagLOGWORDS& words, int index) { return Pick(words.HostEndWords, index); }
std::string_view DetailWordA(const tagLOGWORDS& words, int index) { return Pick(words.DetailWordsA, index); }
std::string_view DetailWordB(const tagLOGWORDS& words, int index) { return Pick(words.DetailWordsB, index); }

} // namespace actlog
