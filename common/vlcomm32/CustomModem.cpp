// The custom modem: its strings from the configuration or vlres, its data block, and the
// record built from them and the fixed pieces of vlres.
#include "ModemData.h"
#include "vlcfgmgr.h"
#include "vlstrings.h"

#include "kernel/LittleEndian.h"
#include "kernel/globalmem.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr int kOptionGroup = 8;
// Relies on the piece ids being consecutive, both ends included, because a piece is found at its
// id minus the first id.
constexpr size_t kPieceCount = IDS_MODEM_PIECE_NO_ANSWER - IDS_MODEM_PIECE_PREFIX + 1;
constexpr int kPieceSize = 16;
constexpr BYTE kCustomSpeed = 15;
constexpr BYTE kCustomFormat = 1;

// Indexes 0-5 are options 0-5; 6-14 are options 9-17.
constexpr int OptionIdOf(size_t index)
{
    // Index 5 gives option 5 and index 6 gives option 9, so options 6 to 8 are passed over.
    return static_cast<int>(index < 6 ? index : index + 3);
}

// Entry i is the default for string i, so the order must match the fixed indexes
// BuildCustomModemRecord uses, such as 5 for the escape and 7 for busy.
constexpr UINT kDefaultIds[VLCUSTOM_MODEM_STRINGS] = {
    IDS_CUSTOM_MODEM_NAME, IDS_CUSTOM_MODEM_INIT, IDS_CUSTOM_MODEM_DIAL_SETUP, IDS_CUSTOM_MODEM_DIAL_MODE,
    IDS_CUSTOM_MODEM_HANGUP, IDS_CUSTOM_MODEM_ESCAPE, IDS_CUSTOM_MODEM_CONNECT, IDS_CUSTOM_MODEM_BUSY,
    IDS_CUSTOM_MODEM_NO_CARRIER, IDS_CUSTOM_MODEM_ERROR, IDS_CUSTOM_MODEM_NO_ANSWER, IDS_CUSTOM_MODEM_NO_DIALTONE,
    IDS_CUSTOM_MODEM_DELAYED, IDS_CUSTOM_MODEM_BLACKLISTED, IDS_CUSTOM_MODEM_VOICE,
};

// The result is built apart from the input, so a replacement that contains the searched character,
// as "%%" does for '%', is not replaced again.
std::string Replaced(std::string_view text, char from, std::string_view to)
{
    std::string out;
    for (const char c : text) {
        if (c == from)
            out += to;
        else
            out += c;
    }
    return out;
}

// A command piece keeps its percent signs literal through the formatting that uses it.
std::string Escaped(std::string_view text)
{
    return Replaced(text, '%', "%%");
}

// Appends to the end of a vector it does not own, which must outlive the writer. Each text ends in
// a zero byte, so an empty text still takes one byte.
class RecordWriter {
public:
    explicit RecordWriter(std::vector<BYTE>& bytes) : m_bytes(bytes) {}
    void Text(std::string_view text)
    {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        m_bytes.push_back(0);
    }
    void Zeros(size_t count) { m_bytes.insert(m_bytes.end(), count, BYTE {0}); }

private:
    std::vector<BYTE>& m_bytes;
};

} // namespace

namespace vlcomm {

CustomModemStrings ReadCustomModemStrings()
{
    CustomModemStrings strings;
    char text[VLCUSTOM_MODEM_STRING_SIZE] = {};
    // Option 0, the name, decides for the whole set: once it is stored, every string comes from
    // the configuration, and one left empty there stays empty instead of taking its default.
    const bool configured = VLGetOptionString(kOptionGroup, 0, text, sizeof text) > 0;
    for (size_t i = 0; i < strings.size(); ++i) {
        // Cleared on each round, so that a read which leaves the buffer untouched cannot repeat
        // the preceding string.
        text[0] = '\0';
        if (configured)
            VLGetOptionString(kOptionGroup, OptionIdOf(i), text, sizeof text);
        else if (GetString(kDefaultIds[i], text, sizeof text) != 1)
            text[0] = '\0';
        strings[i] = text;
    }
    return strings;
}

std::optional<std::vector<BYTE>> BuildCustomModemRecord(const CustomModemStrings& data)
{
    std::array<std::string, kPieceCount> pieces;
    for (size_t i = 0; i < kPieceCount; ++i) {
        char text[kPieceSize] = {};
        // A single piece that cannot be loaded gives up the whole record.
        if (GetString(static_cast<UINT>(IDS_MODEM_PIECE_PREFIX + i), text, sizeof text) != 1)
            return std::nullopt;
        pieces[i] = text;
    }
    const auto piece = [&pieces](UINT id) -> const std::string& { return pieces[id - IDS_MODEM_PIECE_PREFIX]; };

    std::vector<BYTE> bytes(VLCFG_MODEM_HEAD, 0);
    // The head starts as zeros and the copy stops one byte short of the name field, so a cut name
    // still ends in a NUL.
    std::memcpy(bytes.data() + VLCFG_MODEM_NAME, data[0].data(),
                std::min<size_t>(data[0].size(), VLCFG_MODEM_NAME_SIZE - 1));
    SetWord(bytes.data(), VLCFG_MODEM_NUMBER, VLCUSTOM_MODEM_NUMBER);
    bytes[VLCFG_MODEM_SPEED] = kCustomSpeed;
    bytes[VLCFG_MODEM_FORMAT] = kCustomFormat;

    RecordWriter out(bytes);
    const std::string& at = piece(IDS_MODEM_PIECE_PREFIX);
    // With an init string of &F%C1, the text written is the prefix, &F%%C1 and the closing piece.
    out.Text(at + Escaped(data[1]) + piece(IDS_MODEM_PIECE_INIT_END));
    out.Text(at + Escaped(data[2]) + piece(IDS_MODEM_PIECE_DIAL) + Escaped(data[3]) + piece(IDS_MODEM_PIECE_DIAL_END));
    out.Text(at + Escaped(data[4]) + piece(IDS_MODEM_PIECE_HANGUP_END));
    // Each tilde in the user's escape string becomes the pause piece, so +++~ gives +++ followed
    // by that piece.
    out.Text(piece(IDS_MODEM_PIECE_ESCAPE_OPEN) + Replaced(data[5], '~', piece(IDS_MODEM_PIECE_PAUSE)) +
             piece(IDS_MODEM_PIECE_ESCAPE_CLOSE));
    out.Text(piece(IDS_MODEM_PIECE_RESET));
    out.Text(piece(IDS_MODEM_PIECE_OK));
    out.Zeros(3);
    out.Text(piece(IDS_MODEM_PIECE_RING));
    out.Zeros(4);
    out.Text(data[6] + piece(IDS_MODEM_PIECE_CONNECTED));
    // The responses the user left empty are not listed.
    constexpr std::pair<size_t, UINT> kResponses[] = {
        {8, IDS_MODEM_PIECE_FAILED},   {7, IDS_MODEM_PIECE_BUSY},   {11, IDS_MODEM_PIECE_NO_DIALTONE},
        {10, IDS_MODEM_PIECE_NO_ANSWER}, {9, IDS_MODEM_PIECE_FAILED}, {12, IDS_MODEM_PIECE_FAILED},
        {13, IDS_MODEM_PIECE_FAILED},  {14, IDS_MODEM_PIECE_FAILED},
    };
    // The list sets the order in the record, and the tag chooses the piece put after the user's
    // text: BUSY in string 7 is written as BUSY plus the busy piece.
    for (const auto& [index, tag] : kResponses) {
        if (!data[index].empty())
            out.Text(data[index] + piece(tag));
    }
    return bytes;
}

} // namespace vlcomm

extern "C" HGLOBAL WINAPI GetCustomModemData(void)
{
    vlcomm::CustomModemStrings strings;
    try {
        // Read before the block is allocated, so running out of memory here leaves nothing to
        // free; the catch keeps the exception from crossing the C interface.
        strings = vlcomm::ReadCustomModemStrings();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    const HGLOBAL block = GlobalAlloc(GHND, VLCUSTOM_MODEM_DATA_SIZE);
    auto* data = static_cast<char*>(block ? GlobalLock(block) : nullptr);
    if (!data) {
        if (block)
            GlobalFree(block);
        return nullptr;
    }
    // String i starts at i times the slot size. GHND zeroes the block, so a string cut to one byte
    // less than its slot keeps its NUL.
    for (size_t i = 0; i < strings.size(); ++i)
        std::memcpy(data + i * VLCUSTOM_MODEM_STRING_SIZE, strings[i].data(),
                    std::min<size_t>(strings[i].size(), VLCUSTOM_MODEM_STRING_SIZE - 1));
    return block;
}
