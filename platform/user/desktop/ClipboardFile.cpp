/*
 * Turns clipboard content into one flat byte string and back, and keeps that string in a file in
 * the desktop directory. A writer calls TryHold, then Write, then Release; Write fails without the
 * hold. Read takes no lock and returns empty content when the file cannot be read or parsed.
 * FormatClipboard and ParseClipboard must agree on every offset, so a change of layout has to be
 * made in both.
 */
#include "user/desktop/ClipboardFile.h"

#include "user/desktop/DesktopDirectory.h"

#include "kernel/LittleEndian.h"
#include "kernel/LockFile.h"

namespace vl::user::desktop {

namespace {

constexpr DWORD kMagic = 0x42434C56;  // "VLCB"
constexpr DWORD kVersion = 1;
constexpr size_t kHeaderSize = 20;
constexpr size_t kEntryHeaderSize = 12;
// 256 MiB, the size limit Read passes when loading the file.
constexpr size_t kLargestStore = size_t{256} << 20;

void AppendDword(std::string* out, DWORD value)
{
    char word[4];
    SetDword(word, 0, value);
    out->append(word, sizeof word);
}

class FileStore : public ClipboardStore {
public:
    explicit FileStore(std::string dir) : m_dir(std::move(dir)) {}

    bool TryHold() override
    {
        m_hold = std::make_unique<kernel::ExclusiveLockFile>(m_dir + "/clipboard.lock",
                                                             kernel::ExclusiveLockFile::Wait::No);
        // An object that did not get the lock is dropped at once, so a non-null m_hold means the
        // lock is held.
        if (!m_hold->Held())
            m_hold.reset();
        return m_hold != nullptr;
    }

    void Release() override { m_hold.reset(); }

    ClipboardContent Read() const override
    {
        std::string data;
        ClipboardContent content;
        if (!ReadSmallFile(Path(), kLargestStore, &data) || !ParseClipboard(data, &content))
            return {};
        return content;
    }

    bool Write(const ClipboardContent& content) override
    {
        return m_hold && PublishFile(Path(), FormatClipboard(content));
    }

private:
    std::string Path() const { return m_dir + "/clipboard"; }

    std::string m_dir;
    std::unique_ptr<kernel::ExclusiveLockFile> m_hold;
};

} // namespace

// One entry with no name and 5 bytes of data gives 20 + 12 + 0 + 5 = 37 bytes.
std::string FormatClipboard(const ClipboardContent& content)
{
    std::string out;
    for (DWORD word : {kMagic, kVersion, content.sequence, static_cast<DWORD>(content.owner),
                       static_cast<DWORD>(content.entries.size())})
        AppendDword(&out, word);
    for (const ClipboardEntry& entry : content.entries) {
        AppendDword(&out, entry.format);
        AppendDword(&out, static_cast<DWORD>(entry.name.size()));
        AppendDword(&out, static_cast<DWORD>(entry.bytes.size()));
        out += entry.name;
        out += entry.bytes;
    }
    return out;
}

// Builds the result in a local and moves it to the caller only at the end, so a failure leaves
// *content untouched.
bool ParseClipboard(std::string_view data, ClipboardContent* content)
{
    if (data.size() < kHeaderSize || GetDword(data.data(), 0) != kMagic || GetDword(data.data(), 4) != kVersion)
        return false;
    ClipboardContent parsed;
    parsed.sequence = GetDword(data.data(), 8);
    parsed.owner = GetDword(data.data(), 12);
    const DWORD count = GetDword(data.data(), 16);
    size_t at = kHeaderSize;
    for (DWORD i = 0; i < count; ++i) {
        if (data.size() - at < kEntryHeaderSize)
            return false;
        ClipboardEntry entry;
        entry.format = GetDword(data.data(), at);
        const size_t nameSize = GetDword(data.data(), at + 4);
        const size_t byteSize = GetDword(data.data(), at + 8);
        at += kEntryHeaderSize;
        // Format 0 and repeated formats are refused. The sizes are compared with what remains, one
        // after the other, so at never passes the end and the subtractions cannot wrap.
        if (entry.format == 0 || parsed.Find(entry.format) || data.size() - at < nameSize ||
            data.size() - at - nameSize < byteSize)
            return false;
        entry.name = data.substr(at, nameSize);
        entry.bytes = data.substr(at + nameSize, byteSize);
        at += nameSize + byteSize;
        parsed.entries.push_back(std::move(entry));
    }
    // Bytes left over after the last counted entry make the whole store invalid.
    if (at != data.size())
        return false;
    *content = std::move(parsed);
    return true;
}

std::unique_ptr<ClipboardStore> DesktopClipboardStore(const std::string& dir)
{
    return std::make_unique<FileStore>(dir);
}

} // namespace vl::user::desktop
