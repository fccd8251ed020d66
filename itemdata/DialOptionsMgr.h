// The dial options of a connection device (device block +20).
#pragma once

#include "DataManager.h"

// Dial options block, offsets from its start. Values A to D are the ones the dial options
// dialog edits; their limits bind every writer (lower limit 0).
constexpr size_t kDialOptionsSize = 140;
constexpr size_t kDialValueD = 33;   // BYTE
constexpr size_t kDialValueB = 34;   // WORD
constexpr size_t kDialValueC = 36;   // WORD
constexpr size_t kDialValueA = 38;   // WORD
static_assert(kDialValueA + sizeof(WORD) <= kDialOptionsSize);

class CDialOptionsMgr : public virtual CDataManager {
public:
    static constexpr BYTE kMaxValueD = 10;
    static constexpr WORD kMaxValueA = 255;
    static constexpr WORD kMaxValueB = 255;
    static constexpr WORD kMaxValueC = 255;

    // What a new serial port starts with.
    static constexpr WORD kSerialDefaultA = 60;
    static constexpr WORD kSerialDefaultB = 0;
    static constexpr WORD kSerialDefaultC = 10;
    static constexpr BYTE kSerialDefaultD = 1;

    CDialOptionsMgr(BYTE* block, BOOL constructVirtualBase);
    CDialOptionsMgr(const CDialOptionsMgr&) = delete;
    ~CDialOptionsMgr() override;

    BYTE* GetDialOptions() const { return m_pDialOptions; }
    int SetValueA(WORD value);
    int SetValueB(WORD value);
    int SetValueC(WORD value);
    int SetValueD(BYTE value);

private:
    int SetLimitedWord(size_t offset, WORD value, WORD max);

    BYTE* m_pDialOptions;
};
