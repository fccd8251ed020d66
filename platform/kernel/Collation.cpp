#include "Collation.h"

#include "Cp1252.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace vl::kernel {
namespace {

// Each byte of code page 1252 weighs in at three levels: the primary weight orders
// controls, then punctuation and symbols by code, then digits, then letters, an
// accented letter sharing its base letter's weight; the secondary weight is the
// accent; the tertiary weight is the case, lower before upper. Hyphen and apostrophe
// have no primary weight (the word sort) and only break the remaining ties.

enum Accent : uint8_t {
    kNoAccent, kAcute, kGrave, kCircumflex, kCaron, kRing, kDiaeresis, kTilde, kCedilla,
    kStroke, kHook, kOrdinal, kSuperscript, kLigature,
};

struct Element {
    uint16_t primary = 0;
    uint8_t secondary = 0;
    uint8_t tertiary = 0;
};

enum class Kind : uint8_t { Unweighted, Ignorable, Weighted };

struct Entry {
    Kind kind = Kind::Unweighted;
    uint8_t count = 0;  // ligatures such as ß weigh as two letters
    Element elements[2];
};

// The lower-case letters beyond a-z, by the letter they sort with.
struct Letter { BYTE c; char base; Accent accent; char second = 0; };
constexpr Letter kAccented[] = {
    {0xE0, 'a', kGrave}, {0xE1, 'a', kAcute}, {0xE2, 'a', kCircumflex}, {0xE3, 'a', kTilde},
    {0xE4, 'a', kDiaeresis}, {0xE5, 'a', kRing}, {0xE6, 'a', kLigature, 'e'},
    {0xE7, 'c', kCedilla}, {0xE8, 'e', kGrave}, {0xE9, 'e', kAcute}, {0xEA, 'e', kCircumflex},
    {0xEB, 'e', kDiaeresis}, {0xEC, 'i', kGrave}, {0xED, 'i', kAcute}, {0xEE, 'i', kCircumflex},
    {0xEF, 'i', kDiaeresis}, {0xF0, 'd', kStroke}, {0xF1, 'n', kTilde}, {0xF2, 'o', kGrave},
    {0xF3, 'o', kAcute}, {0xF4, 'o', kCircumflex}, {0xF5, 'o', kTilde}, {0xF6, 'o', kDiaeresis},
    {0xF8, 'o', kStroke}, {0xF9, 'u', kGrave}, {0xFA, 'u', kAcute}, {0xFB, 'u', kCircumflex},
    {0xFC, 'u', kDiaeresis}, {0xFD, 'y', kAcute}, {0xFF, 'y', kDiaeresis},
    {0x9A, 's', kCaron}, {0x9C, 'o', kLigature, 'e'}, {0x9E, 'z', kCaron}, {0x83, 'f', kHook},
    {0xAA, 'a', kOrdinal}, {0xBA, 'o', kOrdinal}, {0xDF, 's', kLigature, 's'},
};
// Letters of their own after z: thorn, then the micro sign (a Greek mu).
constexpr BYTE kAfterZ[] = {0xFE, 0xB5};
constexpr BYTE kSuperscripts[][2] = {{0xB9, '1'}, {0xB2, '2'}, {0xB3, '3'}};

constexpr bool IsControl(int c)
{
    return (c >= 0x01 && c < 0x20) || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F ||
           c == 0x90 || c == 0x9D;
}

constexpr bool IsWordSortIgnorable(int c)
{
    return c == '-' || c == '\'' || c == 0xAD;
}

struct Table {
    std::array<Entry, 256> entries{};
    uint16_t digitBase = 0;
    uint16_t letterBase = 0;
};

constexpr Entry Single(uint16_t primary, uint8_t secondary = kNoAccent)
{
    Entry e;
    e.kind = Kind::Weighted;
    e.count = 1;
    e.elements[0] = {primary, secondary, 0};
    return e;
}

Table BuildTable()
{
    Table t;
    uint16_t next = 1;
    for (int c = 0; c < 256; ++c) {
        if (IsControl(c)) {
            t.entries[c] = Single(next++);
        }
    }
    for (int c = 0x20; c < 256; ++c) {
        bool alnum = (c >= '0' && c <= '9') || cp1252::IsAlpha(static_cast<BYTE>(c));
        if (!alnum && !IsControl(c) && !IsWordSortIgnorable(c)) {
            t.entries[c] = Single(next++);  // a superscript digit is overwritten below
        }
        if (IsWordSortIgnorable(c)) {
            t.entries[c].kind = Kind::Ignorable;
        }
    }
    t.digitBase = next;
    for (int d = 0; d < 10; ++d) {
        t.entries['0' + d] = Single(static_cast<uint16_t>(t.digitBase + d));
    }
    for (const auto& s : kSuperscripts) {
        t.entries[s[0]] = Single(static_cast<uint16_t>(t.digitBase + (s[1] - '0')), kSuperscript);
    }
    t.letterBase = static_cast<uint16_t>(t.digitBase + 10);
    auto letter = [&t](char base) { return static_cast<uint16_t>(t.letterBase + (base - 'a')); };
    for (char c = 'a'; c <= 'z'; ++c) {
        t.entries[static_cast<BYTE>(c)] = Single(letter(c));
    }
    for (const Letter& l : kAccented) {
        Entry e = Single(letter(l.base), l.accent);
        if (l.second) {
            e.count = 2;
            e.elements[1] = {letter(l.second), l.accent, 0};
        }
        t.entries[l.c] = e;
    }
    for (size_t i = 0; i < std::size(kAfterZ); ++i) {
        t.entries[kAfterZ[i]] = Single(static_cast<uint16_t>(letter('z') + 1 + i));
    }
    // Capitals weigh as their small letter, one step up at the case level.
    for (int c = 0; c < 256; ++c) {
        BYTE b = static_cast<BYTE>(c);
        if (cp1252::IsUpper(b)) {
            Entry e = t.entries[cp1252::ToLower(b)];
            for (Element& el : e.elements) {
                el.tertiary = 1;
            }
            t.entries[c] = e;
        }
    }
    return t;
}

const Table& CollationTable()
{
    static const Table table = BuildTable();  // immutable once built
    return table;
}

struct SortKey {
    std::vector<Element> weighted;
    // The ignored characters: where they stood among the weighted ones, and which.
    std::vector<std::pair<size_t, BYTE>> ignored;
};

SortKey MakeKey(std::string_view s)
{
    const Table& table = CollationTable();
    SortKey key;
    key.weighted.reserve(s.size());
    for (char ch : s) {
        BYTE c = static_cast<BYTE>(ch);
        const Entry& e = table.entries[c];
        if (e.kind == Kind::Ignorable) {
            key.ignored.emplace_back(key.weighted.size(), c);
        } else {
            key.weighted.insert(key.weighted.end(), e.elements, e.elements + e.count);
        }
    }
    return key;
}

template <typename Projection>
int CompareLevel(const SortKey& a, const SortKey& b, Projection level)
{
    auto result = std::lexicographical_compare_three_way(
        a.weighted.begin(), a.weighted.end(), b.weighted.begin(), b.weighted.end(),
        [&level](const Element& x, const Element& y) { return level(x) <=> level(y); });
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}

} // namespace

int CollateAnsi(std::string_view a, std::string_view b, bool ignoreCase)
{
    SortKey ka = MakeKey(a);
    SortKey kb = MakeKey(b);
    if (int r = CompareLevel(ka, kb, [](const Element& e) { return e.primary; })) {
        return r;
    }
    if (int r = CompareLevel(ka, kb, [](const Element& e) { return e.secondary; })) {
        return r;
    }
    if (!ignoreCase) {
        if (int r = CompareLevel(ka, kb, [](const Element& e) { return e.tertiary; })) {
            return r;
        }
    }
    auto last = ka.ignored <=> kb.ignored;
    return last < 0 ? -1 : last > 0 ? 1 : 0;
}

} // namespace vl::kernel
