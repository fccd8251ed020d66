/*
 * Turns window records into the text of a record file and back. Formatting cuts long names and
 * captions to the same limits that parsing enforces, so its output can be read again. Parsing
 * walks the text once through Reader and is strict: one malformed line rejects the whole file.
 */
#include "user/desktop/WindowRecords.h"

#include <charconv>
#include <string_view>

namespace vl::user::desktop {

namespace {

constexpr std::string_view kHeader = "velmora-windows 1\n";

// A text field as its length, a colon and its bytes, so that any byte may stand in it.
void AppendField(std::string* out, std::string_view field)
{
    *out += std::to_string(field.size());
    *out += ':';
    *out += field;
}

// Consumes text from the front of a view, so the string behind it must outlive the reader. Number
// and Char take nothing when they fail; Field may already have taken its length, so parsing can't
// resume after a failure.
class Reader {
public:
    explicit Reader(std::string_view text) : m_rest(text) {}

    bool Number(uint32_t* value, int base = 10)
    {
        // from_chars takes no leading blank or sign, and a value too big for 32 bits is an error.
        const auto [end, error] = std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), *value, base);
        if (error != std::errc() || end == m_rest.data())
            return false;
        m_rest.remove_prefix(static_cast<size_t>(end - m_rest.data()));
        return true;
    }

    bool Char(char c)
    {
        if (m_rest.empty() || m_rest.front() != c)
            return false;
        m_rest.remove_prefix(1);
        return true;
    }

    bool Field(std::string* value, size_t limit)
    {
        uint32_t size;
        // For "4:Main" the size is 4 and the next four bytes are the value. Bytes are taken by
        // count, so a newline in a caption doesn't end the record.
        if (!Number(&size) || size > limit || !Char(':') || m_rest.size() < size)
            return false;
        value->assign(m_rest.substr(0, size));
        m_rest.remove_prefix(size);
        return true;
    }

    bool AtEnd() const { return m_rest.empty(); }

private:
    std::string_view m_rest;
};

} // namespace

std::string FormatWindowRecords(const std::vector<WindowRecord>& records)
{
    std::string out(kHeader);
    for (const WindowRecord& r : records) {
        // A 32-bit handle has at most 8 hex digits, so the buffer can't run out.
        char handle[16];
        const auto end = std::to_chars(handle, handle + sizeof handle, r.handle, 16).ptr;
        out.append(handle, end);
        // A visible window that is also minimized gets flags 3. A whole line may read "10020 42 43
        // 49152 1 4:Main 2:Hi".
        out += ' ' + std::to_string(r.processId) + ' ' + std::to_string(r.threadId) + ' ' +
               std::to_string(r.classAtom) + ' ' + std::to_string((r.visible ? 1 : 0) | (r.iconic ? 2 : 0)) + ' ';
        AppendField(&out, std::string_view(r.className).substr(0, kMaxRecordClassName));
        out += ' ';
        AppendField(&out, std::string_view(r.caption).substr(0, kMaxRecordCaption));
        out += '\n';
    }
    return out;
}

std::optional<std::vector<WindowRecord>> ParseWindowRecords(const std::string& text)
{
    if (std::string_view(text).substr(0, kHeader.size()) != kHeader)
        return std::nullopt;
    Reader in(std::string_view(text).substr(kHeader.size()));
    std::vector<WindowRecord> records;
    while (!in.AtEnd()) {
        WindowRecord r;
        uint32_t atom, flags;
        // The atom is read as 32 bits and checked against 0xFFFF, so the cast to WORD below loses
        // nothing.
        if (!in.Number(&r.handle, 16) || !in.Char(' ') || !in.Number(&r.processId) || !in.Char(' ') ||
            !in.Number(&r.threadId) || !in.Char(' ') || !in.Number(&atom) || atom > 0xFFFF || !in.Char(' ') ||
            !in.Number(&flags) || !in.Char(' ') || !in.Field(&r.className, kMaxRecordClassName) ||
            !in.Char(' ') || !in.Field(&r.caption, kMaxRecordCaption) || !in.Char('\n'))
            return std::nullopt;
        r.classAtom = static_cast<WORD>(atom);
        r.visible = (flags & 1) != 0;
        r.iconic = (flags & 2) != 0;
        records.push_back(std::move(r));
    }
    // A file with the header alone gives an empty list, not nullopt: the process has no windows to
    // show.
    return records;
}

} // namespace vl::user::desktop
