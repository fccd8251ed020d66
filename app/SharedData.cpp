/*
 * Keeps one fixed-size byte image of the program profile in memory and reads and writes it by
 * offset: words, zero-terminated texts and the password field. The constructor fills in defaults
 * and lays the file over them, so the getters have a value to return even without a file. The
 * setters change the image and raise m_changed, and Save takes it to the disk. Directory lookups
 * go to the image or to the registry options, as UsesRecordDirectories decides.
 */
#include "SharedData.h"

#include "afx/ModuleState.h"
#include "k32util7.h"
#include "kernel/AtomicFile.h"
#include "kernel/errors.h"
#include "kernel/files.h"
#include "kernel/LittleEndian.h"
#include "kernel/modules.h"
#include "kernel/Paths.h"
#include "secret/secret.h"
#include "vlcomm32.h"
#include "vlerrors.h"
#include "vloptions.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// A block is a WORD and 260 characters, 262 bytes, so the five run from 790 up to 790 + 5 * 262 =
// 2100, inside the record's 2228 bytes.
constexpr size_t kFirstDirectoryBlock = 790;
constexpr size_t kDirectoryBlockSize = 262;
constexpr size_t kDirectoryBlocks = 5;
constexpr size_t kDirectoryFieldSize = 260;
constexpr int kOptionBufferSize = 261;

// An option string of the registry, or nothing when it cannot be read.
std::optional<std::string> ReadOption(const VLOPTION& option, int capacity)
{
    std::string buffer(static_cast<size_t>(capacity), '\0');
    // A result of 0 or less counts as unreadable and sends the caller to its fallback.
    if (VLReadOption(option, buffer.data(), capacity) <= 0)
        return std::nullopt;
    // Drops the zero padding, which would otherwise count as part of the string.
    buffer.resize(strnlen(buffer.c_str(), buffer.size()));
    return buffer;
}

} // namespace

CSharedData::CSharedData()
{
    // Defaults must come first: Load leaves every byte that the file does not supply as it finds
    // it.
    SetDefaults();
    Load();
    m_changed = 0;
}

CSharedData::~CSharedData()
{
    Save();
}

void CSharedData::SetDefaults()
{
    m_record.fill(0);
    for (size_t i = 0; i < kDirectoryBlocks; ++i)
        ::SetWord(m_record.data(), kFirstDirectoryBlock + i * kDirectoryBlockSize, 1);
}

void CSharedData::Load()
{
    const std::string path = RecordPath();
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A missing file or directory is the normal first start, and Save may create the record.
        // After any other error a file may be there, so Save must refuse to replace it.
        m_unreadable = error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
        return;
    }
    // Read into a copy first, so that a failing read leaves the record as it was.
    std::array<BYTE, kRecordSize> read = m_record;
    DWORD got = 0;
    m_unreadable = !ReadFile(file, read.data(), kRecordSize, &got, nullptr);
    if (!m_unreadable)
        m_record = read;
    CloseHandle(file);
}

BOOL CSharedData::Save()
{
    if (!m_changed)
        return TRUE;
    const std::string path = RecordPath();
    const std::optional<std::string> host = vl::kernel::ToHostPath(path);
    const std::string_view content(reinterpret_cast<const char*>(m_record.data()), m_record.size());
    // The unreadable check stands first, so that the replacement is not even tried in that case.
    if (m_unreadable || !host || vl::kernel::ReplaceFileAtomically(*host, content) != 0) {
        DspErr(nullptr, VLERR_FILE_OPEN, VLSEV_ERROR, 0, path.c_str());
        return FALSE;
    }
    // Cleared only after success; after a failure the next Save, at the latest the destructor's,
    // tries again.
    m_changed = 0;
    return TRUE;
}

WORD CSharedData::GetWord(size_t offset) const
{
    // The last offset that fits is 2226. Beyond it a read gives 0, and SetWord ignores the write
    // without marking a change.
    return offset + 2 <= kRecordSize ? ::GetWord(m_record.data(), offset) : 0;
}

void CSharedData::SetWord(size_t offset, WORD value)
{
    if (offset + 2 > kRecordSize)
        return;
    ::SetWord(m_record.data(), offset, value);
    m_changed = 1;
}

std::string CSharedData::FieldText(size_t offset, size_t size) const
{
    const char* field = reinterpret_cast<const char*>(m_record.data() + offset);
    // A field filled to its end without a zero gives exactly `size` characters.
    return std::string(field, strnlen(field, size));
}

CString CSharedData::GetPassword() const
{
    const char* field = reinterpret_cast<const char*>(m_record.data() + kPassword);
    // A hash text is longer than a typed password may be, so it is read over the whole field; a
    // plain text is cut at 16.
    if (vl::secret::IsPasswordHash(field, kPasswordFieldSize))
        return CString(FieldText(kPassword, kPasswordFieldSize).c_str());
    return CString(FieldText(kPassword, kPasswordMax).c_str());
}

BOOL CSharedData::PasswordMatches(LPCSTR typed) const
{
    const char* field = reinterpret_cast<const char*>(m_record.data() + kPassword);
    if (vl::secret::IsPasswordHash(field, kPasswordFieldSize))
        return vl::secret::PasswordMatches(field, kPasswordFieldSize, typed, true);
    // A plain field counts only as far as a password reaches.
    char plain[kPasswordMax + 1] = {};
    std::memcpy(plain, field, kPasswordMax);
    return vl::secret::PasswordMatches(plain, sizeof plain, typed, true);
}

void CSharedData::StorePassword(LPCSTR password)
{
    char* field = reinterpret_cast<char*>(m_record.data() + kPassword);
    // Clears the whole field first, so that no rest of a longer old text follows the new one. A
    // null password leaves it empty.
    std::memset(field, 0, kPasswordFieldSize);
    if (password)
        std::memcpy(field, password, strnlen(password, kPasswordMax));
    // The hash text fits the field with room to spare.
    vl::secret::HashPasswordField(field, kPasswordFieldSize);
    m_changed = 1;
}

size_t CSharedData::AllowChangeOffset(Kind kind)
{
    // The enum's order is the file layout: Gateway is 3, so its word is at 790 + 3 * 262 = 1576
    // and its directory at 1578. Reordering Kind would misread existing records.
    return kFirstDirectoryBlock + static_cast<size_t>(kind) * kDirectoryBlockSize;
}

BOOL CSharedData::AllowDirChange(Kind kind) const
{
    // With the record's directories off, the stored words have no say and a change is allowed for
    // every kind.
    return UsesRecordDirectories() ? GetWord(AllowChangeOffset(kind)) : 1;
}

CString CSharedData::GetDir(Kind kind) const
{
    // In this mode `kind` plays no part: all five share one option.
    if (!UsesRecordDirectories())
        return CString(ReadOption(OPT_ITEM_DIRECTORY, kDirectoryFieldSize).value_or(ProgramDirectory()).c_str());
    const std::string dir = FieldText(DirectoryOffset(kind), kDirectoryFieldSize - 1);
    return CString((dir.empty() ? ProgramDirectory() : dir).c_str());
}

BOOL CSharedData::SetDir(Kind kind, const CString& dir)
{
    const size_t length = static_cast<size_t>(dir.GetLength());
    // At most 259 characters fit, so the cleared field keeps a zero at its end. The test comes
    // before the first write, so a refused directory changes nothing.
    if (length > kDirectoryMax)
        return FALSE;
    BYTE* field = m_record.data() + DirectoryOffset(kind);
    std::memset(field, 0, kDirectoryFieldSize);
    std::memcpy(field, static_cast<LPCSTR>(dir), length);
    m_changed = 1;
    return TRUE;
}

BOOL CSharedData::SetGatewayDir(const CString& dir)
{
    // Tested here as well as in SetDir, because the option is written first and must not take a
    // directory that the record then refuses.
    if (static_cast<size_t>(dir.GetLength()) > kDirectoryMax)
        return FALSE;
    if (!UsesRecordDirectories())
        VLWriteOption(OPT_ITEM_DIRECTORY, static_cast<LPCSTR>(dir));
    return SetDir(Kind::Gateway, dir);
}

CString CSharedData::GetOption18Dir() const
{
    return CString(ReadOption(OPT_TEMPLATE_DIRECTORY, kOptionBufferSize).value_or(ProgramDirectory()).c_str());
}

CString CSharedData::GetOption19Dir() const
{
    return CString(ReadOption(OPT_AUTOMATION_START_DIR, kOptionBufferSize).value_or("").c_str());
}

std::string CSharedData::ProgramDirectory()
{
    // Zero-filled and one byte longer than the size passed on, so a path cut at MAX_PATH still
    // ends with a zero.
    char dir[MAX_PATH + 1] = {};
    GetModuleFileNameA(AfxGetInstanceHandle(), dir, MAX_PATH);
    NameStripFile(dir);
    return dir;
}

std::string CSharedData::RecordPath()
{
    return ProgramDirectory() + "/velmora.bin";
}
