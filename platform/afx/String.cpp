/*
 * Implements a string that owns one heap block: a header with length and capacity, then the
 * characters and a terminator. m_pchData points at the characters and Header() steps back to the
 * lengths. A change that needs more room goes one way: NewBuffer allocates, the text is copied,
 * Adopt frees the old block and takes the new one, SetLength records the length. The allocation,
 * which may throw, comes before Adopt, so a failure leaves the old text in place. An empty string
 * may instead point at the constant kEmpty, which must not be written or freed.
 */
#include "String.h"

#include "Diagnostics.h"
#include "Exceptions.h"
#include "FrameworkStrings.h"
#include "Memory.h"
#include "ModuleState.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

// Every empty string shares this read-only block, so an empty string never allocates.
struct EmptyBlock {
    int nDataLength;
    int nAllocLength;
    char nul;
};
// Header() steps back over two ints from the characters, so nul has to follow them without
// padding.
static_assert(offsetof(EmptyBlock, nul) == 2 * sizeof(int));
// Constant initialisation makes the block ready before any constructor runs, so CString objects at
// namespace scope can use it.
constinit const EmptyBlock kEmpty = {0, 0, '\0'};

LPSTR EmptyData()
{
    // The cast only fits the type of m_pchData; the block is const, so a writer must rule out
    // IsShared() first or write zero characters.
    return const_cast<LPSTR>(&kEmpty.nul);
}

// Expects n1 to be zero or more, so that INT_MAX - n1 cannot overflow. With n1 = INT_MAX - 5, an
// n2 of 5 passes and 6 throws.
int CheckedSum(int n1, int n2)
{
    if (n2 > INT_MAX - n1)
        AfxThrowMemoryException();
    return n1 + n2;
}

// Ends a variable argument list however its user leaves, a thrown exception included.
struct ArgsEnd {
    va_list& args;
    ~ArgsEnd() { va_end(args); }
};

bool IsSpace(char ch)
{
    // isspace takes unsigned char values or EOF; a plain char may be negative.
    return std::isspace(static_cast<unsigned char>(ch)) != 0;
}

} // namespace

// True for the common empty block only; two strings do not share a buffer with text in it.
bool CString::IsShared() const
{
    return m_pchData == EmptyData();
}

LPSTR CString::NewBuffer(int nAllocLength)
{
    // Header, text and terminator together must not exceed INT_MAX bytes. With 4-byte ints the
    // header takes 8, so the largest capacity is 2147483638.
    if (nAllocLength < 0 || static_cast<size_t>(nAllocLength) > INT_MAX - sizeof(Data) - 1)
        AfxThrowMemoryException();
    Data* pData = static_cast<Data*>(AfxAllocate(sizeof(Data) + nAllocLength + 1));
    pData->nDataLength = 0;
    pData->nAllocLength = nAllocLength;
    LPSTR pch = reinterpret_cast<LPSTR>(pData + 1);
    pch[0] = '\0';
    return pch;
}

// Takes ownership of pchData and frees the block held before, so any copying from the old text
// must be finished by now.
void CString::Adopt(LPSTR pchData) noexcept
{
    if (!IsShared())
        AfxFree(Header());
    m_pchData = pchData;
}

// Requires nLength to lie between 0 and the capacity; the terminator has a byte of its own beyond
// that. On the empty block it does nothing.
void CString::SetLength(int nLength) noexcept
{
    if (IsShared())
        return;
    Header()->nDataLength = nLength;
    m_pchData[nLength] = '\0';
}

void CString::AssignCopy(LPCSTR lpch, int nLength)
{
    if (nLength > Header()->nAllocLength) {
        LPSTR pch = NewBuffer(nLength);
        std::memcpy(pch, lpch, nLength);
        Adopt(pch);
    } else if (nLength > 0) {
        // lpch may lie inside this string: assigning "abcdef" from its third character moves 4
        // characters down over the old ones, an overlap that memcpy does not allow.
        std::memmove(m_pchData, lpch, nLength);
    }
    SetLength(nLength);
}

void CString::ConcatInPlace(LPCSTR lpch, int nLength)
{
    if (nLength <= 0)
        return;
    const int nOld = GetLength();
    const int nNew = CheckedSum(nOld, nLength);
    // The empty block has capacity 0 and nNew is at least 1 here, so appending to it takes this
    // branch and does not write to it.
    if (nNew > Header()->nAllocLength) {
        // lpch may point into the old buffer: copy before it is freed.
        LPSTR pch = NewBuffer(nNew);
        std::memcpy(pch, m_pchData, nOld);
        std::memcpy(pch + nOld, lpch, nLength);
        Adopt(pch);
    } else {
        std::memmove(m_pchData + nOld, lpch, nLength);
    }
    SetLength(nNew);
}

CString CString::Concat(LPCSTR lpch1, int nLength1, LPCSTR lpch2, int nLength2)
{
    CString result;
    const int nLength = CheckedSum(nLength1, nLength2);
    if (nLength > 0) {
        LPSTR pch = NewBuffer(nLength);
        std::memcpy(pch, lpch1, nLength1);
        std::memcpy(pch + nLength1, lpch2, nLength2);
        result.Adopt(pch);
        result.SetLength(nLength);
    }
    return result;
}

CString::CString() noexcept : m_pchData(EmptyData()) {}

// Delegating to the default constructor first gives AssignCopy a valid header to read the capacity
// from.
CString::CString(const CString& stringSrc) : CString()
{
    AssignCopy(stringSrc.m_pchData, stringSrc.GetLength());
}

CString::CString(CString&& stringSrc) noexcept : m_pchData(stringSrc.m_pchData)
{
    // The source no longer owns the buffer, so its destructor does not free it.
    stringSrc.m_pchData = EmptyData();
}

CString::CString(char ch, int nRepeat) : CString()
{
    if (nRepeat <= 0)
        return;
    LPSTR pch = NewBuffer(nRepeat);
    std::memset(pch, ch, nRepeat);
    Adopt(pch);
    SetLength(nRepeat);
}

CString::CString(LPCSTR lpsz) : CString()
{
    if (lpsz)
        AssignCopy(lpsz, static_cast<int>(std::strlen(lpsz)));
}

// Takes nLength characters as they are, embedded NULs included.
CString::CString(LPCSTR lpch, int nLength) : CString()
{
    if (lpch && nLength > 0)
        AssignCopy(lpch, nLength);
}

CString::~CString()
{
    Adopt(EmptyData());
}

void CString::Empty()
{
    Adopt(EmptyData());
}

void CString::SetAt(int nIndex, char ch)
{
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    // An index outside the text writes nothing, which protects the terminator and the constant
    // empty block.
    if (nIndex >= 0 && nIndex < GetLength())
        m_pchData[nIndex] = ch;
}

const CString& CString::operator=(const CString& stringSrc)
{
    AssignCopy(stringSrc.m_pchData, stringSrc.GetLength());
    return *this;
}

const CString& CString::operator=(CString&& stringSrc) noexcept
{
    // The source receives this string's old buffer and frees it later. Nothing is allocated, and
    // moving a string onto itself changes nothing.
    std::swap(m_pchData, stringSrc.m_pchData);
    return *this;
}

const CString& CString::operator=(char ch)
{
    AssignCopy(&ch, 1);
    return *this;
}

const CString& CString::operator=(LPCSTR lpsz)
{
    AssignCopy(lpsz, lpsz ? static_cast<int>(std::strlen(lpsz)) : 0);
    return *this;
}

const CString& CString::operator+=(const CString& string)
{
    ConcatInPlace(string.m_pchData, string.GetLength());
    return *this;
}

const CString& CString::operator+=(char ch)
{
    ConcatInPlace(&ch, 1);
    return *this;
}

const CString& CString::operator+=(LPCSTR lpsz)
{
    if (lpsz)
        ConcatInPlace(lpsz, static_cast<int>(std::strlen(lpsz)));
    return *this;
}

CString operator+(const CString& string1, const CString& string2)
{
    return CString::Concat(string1, string1.GetLength(), string2, string2.GetLength());
}

CString operator+(const CString& string, char ch)
{
    return CString::Concat(string, string.GetLength(), &ch, 1);
}

CString operator+(char ch, const CString& string)
{
    return CString::Concat(&ch, 1, string, string.GetLength());
}

CString operator+(const CString& string, LPCSTR lpsz)
{
    return CString::Concat(string, string.GetLength(), lpsz, lpsz ? static_cast<int>(std::strlen(lpsz)) : 0);
}

CString operator+(LPCSTR lpsz, const CString& string)
{
    return CString::Concat(lpsz, lpsz ? static_cast<int>(std::strlen(lpsz)) : 0, string, string.GetLength());
}

int CString::Compare(LPCSTR lpsz) const
{
    // strcmp stops at the first NUL, so characters after an embedded one do not count. NULL
    // compares as the empty string.
    return std::strcmp(m_pchData, lpsz ? lpsz : "");
}

int CString::CompareNoCase(LPCSTR lpsz) const
{
    return lstrcmpiA(m_pchData, lpsz ? lpsz : "");
}

int CString::Collate(LPCSTR lpsz) const
{
    return lstrcmpA(m_pchData, lpsz ? lpsz : "");
}

void CString::MakeUpper()
{
    CharUpperBuffA(m_pchData, GetLength());
}

void CString::MakeLower()
{
    CharLowerBuffA(m_pchData, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    const int nLength = GetLength();
    // The start is clamped first so that the room behind it cannot be negative. Mid(2, 100) of
    // "hello" becomes start 2, count 3 and gives "llo".
    nFirst = std::clamp(nFirst, 0, nLength);
    nCount = std::clamp(nCount, 0, nLength - nFirst);
    return CString(m_pchData + nFirst, nCount);
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    // Clamping first keeps a very negative count from overflowing the subtraction. Right(2) of
    // "hello" starts at 3.
    nCount = std::clamp(nCount, 0, GetLength());
    return Mid(GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(LPCSTR lpszCharSet) const
{
    return Left(static_cast<int>(std::strspn(m_pchData, lpszCharSet ? lpszCharSet : "")));
}

CString CString::SpanExcluding(LPCSTR lpszCharSet) const
{
    return Left(static_cast<int>(std::strcspn(m_pchData, lpszCharSet ? lpszCharSet : "")));
}

void CString::MakeReverse()
{
    std::reverse(m_pchData, m_pchData + GetLength());
}

void CString::TrimRight()
{
    int nLength = GetLength();
    while (nLength > 0 && IsSpace(m_pchData[nLength - 1]))
        --nLength;
    SetLength(nLength);
}

void CString::TrimLeft()
{
    int nSkip = 0;
    while (nSkip < GetLength() && IsSpace(m_pchData[nSkip]))
        ++nSkip;
    if (nSkip == 0)
        return;
    const int nLength = GetLength() - nSkip;
    // Source and target overlap when more text remains than was skipped, hence memmove.
    std::memmove(m_pchData, m_pchData + nSkip, nLength);
    SetLength(nLength);
}

namespace {
int PositionIn(LPCSTR lpsz, LPCSTR lpszFound)
{
    return lpszFound ? static_cast<int>(lpszFound - lpsz) : -1;
}
} // namespace

int CString::Find(char ch) const
{
    // strchr and strrchr would match the terminator for a NUL, so that search is answered with -1
    // beforehand.
    return ch ? PositionIn(m_pchData, std::strchr(m_pchData, ch)) : -1;
}

int CString::Find(LPCSTR lpszSub) const
{
    return lpszSub ? PositionIn(m_pchData, std::strstr(m_pchData, lpszSub)) : -1;
}

int CString::ReverseFind(char ch) const
{
    return ch ? PositionIn(m_pchData, std::strrchr(m_pchData, ch)) : -1;
}

int CString::FindOneOf(LPCSTR lpszCharSet) const
{
    return lpszCharSet ? PositionIn(m_pchData, std::strpbrk(m_pchData, lpszCharSet)) : -1;
}

void CString::FormatV(LPCSTR lpszFormat, va_list args)
{
    if (!lpszFormat) {
        Empty();
        return;
    }
    va_list measure;
    // Each vsnprintf pass uses up its argument list, so measuring works on a copy.
    va_copy(measure, args);
    const int nLength = std::vsnprintf(NULL, 0, lpszFormat, measure);
    va_end(measure);
    // A formatting error (negative) ends like an empty result: the string is emptied.
    if (nLength <= 0) {
        Empty();
        return;
    }
    // The arguments may be this string's own text: format into a new buffer.
    LPSTR pch = NewBuffer(nLength);
    std::vsnprintf(pch, nLength + 1, lpszFormat, args);
    Adopt(pch);
    SetLength(nLength);
}

void CString::Format(LPCSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    const ArgsEnd end{args};
    FormatV(lpszFormat, args);
}

void CString::Format(UINT nFormatID, ...)
{
    CString strFormat;
    // When the id has no text the format stays empty, and FormatV then empties this string.
    strFormat.LoadString(nFormatID);
    va_list args;
    va_start(args, nFormatID);
    const ArgsEnd end{args};
    FormatV(strFormat, args);
}

namespace {

// String nID of module hInst; empty when it has none.
CString LoadFrom(HINSTANCE hInst, UINT nID)
{
    // A string table entry may be longer than any first guess: grow until it fits.
    constexpr int kLongestEntry = 65535;
    for (int nSize = 256;; nSize *= 2) {
        CString text;
        const int nLength = ::LoadStringA(hInst, nID, text.GetBuffer(nSize - 1), nSize);
        // LoadStringA cuts the text to nSize - 1 characters, so a result of that length may be
        // incomplete and the size doubles: 256, 512 and on to 65536, which is above kLongestEntry
        // and ends the loop.
        if (nLength < nSize - 1 || nSize > kLongestEntry) {
            text.ReleaseBuffer(nLength);
            return text;
        }
    }
}

} // namespace

BOOL CString::LoadString(UINT nID)
{
    // The module's own wording first; the framework's messages are in its library.
    *this = LoadFrom(AfxGetResourceHandle(), nID);
    if (IsEmpty()) {
        if (HINSTANCE hFramework = AfxGetFrameworkModule())
            *this = LoadFrom(hFramework, nID);
    }
    return !IsEmpty();
}

LPSTR CString::GetBuffer(int nMinBufLength)
{
    const int nLength = GetLength();
    // The caller may write to the result, so the empty block is replaced even when nMinBufLength
    // is 0.
    if (IsShared() || nMinBufLength > Header()->nAllocLength) {
        LPSTR pch = NewBuffer(std::max(nMinBufLength, nLength));
        std::memcpy(pch, m_pchData, nLength + 1);
        Adopt(pch);
        SetLength(nLength);
    }
    return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (IsShared())
        return;
    const int nAlloc = Header()->nAllocLength;
    // strnlen stops at the capacity if the caller left no terminator in the buffer.
    if (nNewLength < 0)
        nNewLength = static_cast<int>(strnlen(m_pchData, nAlloc));
    SetLength(std::min(nNewLength, nAlloc));
}

// Characters between the old length and the new one are not set here; the caller fills them.
LPSTR CString::GetBufferSetLength(int nNewLength)
{
    nNewLength = std::max(nNewLength, 0);
    GetBuffer(nNewLength);
    SetLength(nNewLength);
    return m_pchData;
}

// Shrinks by copying into an exact block, so it needs memory for a moment and may throw; pointers
// from GetBuffer are then no longer valid.
void CString::FreeExtra()
{
    if (IsShared() || GetLength() == Header()->nAllocLength)
        return;
    if (GetLength() == 0) {
        Empty();
        return;
    }
    const int nLength = GetLength();
    LPSTR pch = NewBuffer(nLength);
    std::memcpy(pch, m_pchData, nLength);
    Adopt(pch);
    SetLength(nLength);
}

// From these == and <=> operators the C++20 rules also derive !=, <, >, <=, >= and the forms with
// the LPCSTR on the left.
bool operator==(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) == 0;
}

bool operator==(const CString& s1, LPCSTR s2)
{
    return s1.Compare(s2) == 0;
}

std::strong_ordering operator<=>(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) <=> 0;
}

std::strong_ordering operator<=>(const CString& s1, LPCSTR s2)
{
    return s1.Compare(s2) <=> 0;
}
