#include "SharedData.h"

#include "afx/ModuleState.h"
#include "k32util7.h"
#include "kernel/files.h"
#include "kernel/LittleEndian.h"
#include "kernel/modules.h"

namespace {

// The allow-change words of the five kinds' {WORD, char[260]} blocks.
constexpr size_t kFirstDirectoryBlock = 790;
constexpr size_t kDirectoryBlockSize = 262;
constexpr size_t kDirectoryBlocks = 5;

} // namespace

CSharedData::CSharedData()
{
    SetDefaults();
    Load();
    m_changed = 0;
}

void CSharedData::SetDefaults()
{
    m_record.fill(0);
    for (size_t i = 0; i < kDirectoryBlocks; ++i)
        SetWord(m_record.data(), kFirstDirectoryBlock + i * kDirectoryBlockSize, 1);
}

void CSharedData::Load()
{
    const std::string path = RecordPath();
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    // Read into a copy first, so that a failing read leaves the record as it was.
    std::array<BYTE, kRecordSize> read = m_record;
    DWORD got = 0;
    if (ReadFile(file, read.data(), kRecordSize, &got, nullptr))
        m_record = read;
    CloseHandle(file);
}

WORD CSharedData::GetWord(size_t offset) const
{
    return offset + 2 <= kRecordSize ? ::GetWord(m_record.data(), offset) : 0;
}

std::string CSharedData::RecordPath()
{
    char dir[MAX_PATH + 1] = {};
    GetModuleFileNameA(AfxGetInstanceHandle(), dir, MAX_PATH);
    NameStripFile(dir);
    return std::string(dir) + "/velmora.bin";
}
