// The custom modem: its data from the configuration or the defaults, and its record.
#include "ModemTest.h"

#include "vlstrings.h"

#include <gtest/gtest.h>

namespace vl::test {
namespace {

// Checks how the custom modem's fifteen strings are gathered from options or resource defaults,
// and how a modem record is then assembled from them. Tests write options through Configure, then
// read back either the raw data block through CustomData or the finished record through
// CustomRecord. Both helpers take ownership of the returned global block and free it through
// TakeBlock. Options must be set before either helper is called. They land in the fixture's
// temporary configuration, so one test's strings don't reach the next.
std::vector<std::string> CustomData()
{
    const HGLOBAL block = GetCustomModemData();
    EXPECT_NE(block, nullptr);
    const std::vector<BYTE> bytes = TakeBlock(block);
    EXPECT_EQ(bytes.size(), static_cast<size_t>(VLCUSTOM_MODEM_DATA_SIZE));
    std::vector<std::string> strings;
    // The size test sits in the loop condition, so a missing or wrongly sized block yields an
    // empty vector instead of reads past its end. Callers then stop at their count assertion.
    for (size_t i = 0; i < VLCUSTOM_MODEM_STRINGS && bytes.size() == VLCUSTOM_MODEM_DATA_SIZE; ++i) {
        const auto* text = reinterpret_cast<const char*>(bytes.data() + i * VLCUSTOM_MODEM_STRING_SIZE);
        // The length is bounded by the slot, so a string that fills its slot without a NUL can't
        // run into the next one.
        strings.emplace_back(text, ::strnlen(text, VLCUSTOM_MODEM_STRING_SIZE));
    }
    return strings;
}

// The null name together with TRUE selects the custom modem instead of a database record. The
// reported size goes to the caller, who compares it with the real block size.
std::vector<BYTE> CustomRecord(int* size)
{
    return TakeBlock(ModemData_Load(nullptr, size, 0, TRUE));
}

class CustomModem : public ModemTest {
protected:
    // Index 0-5 are options (8, 0)-(8, 5), index 6-14 options (8, 9)-(8, 17).
    static void Configure(size_t index, const std::string& text)
    {
        // Options 6 to 8 of group 8 are skipped: index 5 goes to (8, 5), index 6 to (8, 9) and
        // index 14 to (8, 17). A failed assertion here leaves this helper only, and the calling
        // test goes on.
        ASSERT_EQ(VLSetOptionString(8, static_cast<int>(index < 6 ? index : index + 3), text.c_str()), 1);
    }
};

TEST_F(CustomModem, WithoutConfiguredNameEveryStringIsTheDefault)
{
    // Index 0, the name, stays unset. It switches the whole set: without it even this configured
    // init string must give way to its default.
    Configure(1, "ignored without a name");
    // Position in this array is the string index. The ids are not in plain order: index 6 takes
    // 825 and index 7 takes 824, and 823 is not used.
    const UINT defaults[] = {817, 818, 819, 820, 821, 822, 825, 824, 826, 827, 828, 829, 830, 831, 832};
    const std::vector<std::string> data = CustomData();
    ASSERT_EQ(data.size(), std::size(defaults));
    for (size_t i = 0; i < data.size(); ++i)
        EXPECT_EQ(data[i], Res(defaults[i])) << i;
    EXPECT_EQ(data[0], "Custom Modem");
}

TEST_F(CustomModem, ConfiguredStringsComeFromTheirOptionsAndAbsentOnesAreEmpty)
{
    for (size_t i = 0; i < VLCUSTOM_MODEM_STRINGS; ++i) {
        // With a name present, the gap at index 7 must come back empty and not as default 824.
        if (i != 7)
            Configure(i, "s" + std::to_string(i));
    }
    // Replaces the "s3" written by the loop. Of the 300 characters 259 survive, and the
    // neighbouring slots must stay intact.
    Configure(3, std::string(300, 'x'));
    const std::vector<std::string> data = CustomData();
    ASSERT_EQ(data.size(), 15u);
    EXPECT_EQ(data[0], "s0");
    EXPECT_EQ(data[3], std::string(259, 'x'));
    EXPECT_EQ(data[6], "s6");
    EXPECT_EQ(data[7], "");
    EXPECT_EQ(data[14], "s14");
}

TEST_F(CustomModem, RecordIsBuiltFromTheFixedPiecesAndTheData)
{
    // Indexes 8, 10, 12 and 13 are left out on purpose, to show that absent responses add nothing
    // to the record. The '%' and '~' characters exercise the two substitutions made in command
    // strings.
    const std::vector<std::pair<size_t, std::string>> configured = {
        {0, "My modem"}, {1, "&F%C1"}, {2, "X3"}, {3, "P"}, {4, "H0%"}, {5, "AT~Z"}, {6, "CONNECT"},
        {7, "BUSY"},     {9, "ERROR"}, {11, "NO DIALTONE"}, {14, "VOICE"},
    };
    for (const auto& [index, text] : configured)
        Configure(index, text);

    int size = 0;
    const std::vector<BYTE> record = CustomRecord(&size);
    ASSERT_EQ(record.size(), static_cast<size_t>(size));
    ASSERT_GT(size, VLCFG_MODEM_HEAD);
    EXPECT_EQ(record.back(), 0) << "the record ends behind its last NUL";

    EXPECT_EQ(NameField(record), "My modem");
    EXPECT_EQ(GetWord(record.data(), VLCFG_MODEM_NUMBER), VLCUSTOM_MODEM_NUMBER);
    EXPECT_EQ(record[VLCFG_MODEM_SPEED], 15);
    EXPECT_EQ(record[VLCFG_MODEM_FORMAT], 1);
    EXPECT_EQ(GetWord(record.data(), VLCFG_MODEM_LINK), 0);
    EXPECT_EQ(GetWord(record.data(), VLCFG_MODEM_FLAGS), 0);
    EXPECT_TRUE(std::all_of(record.begin() + VLCFG_MODEM_FLAGS, record.begin() + VLCFG_MODEM_HEAD,
                            [](BYTE b) { return b == 0; }));

    const std::string at = Res(IDS_MODEM_PIECE_PREFIX);
    // In commands each '%' is doubled, so "&F%C1" becomes "&F%%C1", and in the escape string each
    // '~' becomes the pause piece, so "AT~Z" is AT, pause, Z. The first fifteen entries have fixed
    // positions, and unused ones remain as empty strings. The responses follow in the order 7, 11,
    // 9, 14, not in index order.
    const std::vector<std::string> expected = {
        at + "&F%%C1" + Res(IDS_MODEM_PIECE_INIT_END),
        at + "X3" + Res(IDS_MODEM_PIECE_DIAL) + "P" + Res(IDS_MODEM_PIECE_DIAL_END),
        at + "H0%%" + Res(IDS_MODEM_PIECE_HANGUP_END),
        Res(IDS_MODEM_PIECE_ESCAPE_OPEN) + "AT" + Res(IDS_MODEM_PIECE_PAUSE) + "Z" + Res(IDS_MODEM_PIECE_ESCAPE_CLOSE),
        Res(IDS_MODEM_PIECE_RESET),
        Res(IDS_MODEM_PIECE_OK),
        "", "", "",
        Res(IDS_MODEM_PIECE_RING),
        "", "", "", "",
        "CONNECT" + Res(IDS_MODEM_PIECE_CONNECTED),
        // Responses in their fixed order, the empty ones (8, 10, 12, 13) left out.
        "BUSY" + Res(IDS_MODEM_PIECE_BUSY),
        "NO DIALTONE" + Res(IDS_MODEM_PIECE_NO_DIALTONE),
        "ERROR" + Res(IDS_MODEM_PIECE_FAILED),
        "VOICE" + Res(IDS_MODEM_PIECE_FAILED),
    };
    // The comparison also catches surplus bytes at the end: CommandStrings turns each extra NUL
    // into another empty string, which would make the list longer than expected.
    EXPECT_EQ(CommandStrings(record), expected);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CustomModem, LongDataMakesARecordAsLongAsItsPieces)
{
    // Every string at its longest: the escape alone grows past any fixed block.
    for (size_t i = 0; i < VLCUSTOM_MODEM_STRINGS; ++i)
        Configure(i, std::string(259, i == 5 ? '~' : '%'));
    int size = 0;
    const std::vector<BYTE> record = CustomRecord(&size);
    ASSERT_EQ(record.size(), static_cast<size_t>(size));
    // Each of the 259 tildes grows into a full pause piece, so the escape string alone gives this
    // lower bound for the record.
    EXPECT_GT(size, 259 * static_cast<int>(Res(IDS_MODEM_PIECE_PAUSE).size()));

    EXPECT_EQ(NameField(record), std::string(VLCFG_MODEM_NAME_SIZE - 1, '%')) << "the name is cut to its field";
    EXPECT_EQ(GetWord(record.data(), VLCFG_MODEM_NUMBER), VLCUSTOM_MODEM_NUMBER);
    const std::vector<std::string> strings = CommandStrings(record);
    ASSERT_GE(strings.size(), 15u);
    // 259 percent signs doubled make 518 characters between the prefix and the end piece.
    EXPECT_EQ(strings[0].size(), Res(IDS_MODEM_PIECE_PREFIX).size() + 518 + Res(IDS_MODEM_PIECE_INIT_END).size());
    std::string pauses;
    for (int i = 0; i < 259; ++i)
        pauses += Res(IDS_MODEM_PIECE_PAUSE);
    EXPECT_EQ(strings[3], Res(IDS_MODEM_PIECE_ESCAPE_OPEN) + pauses + Res(IDS_MODEM_PIECE_ESCAPE_CLOSE));
    // The last entry comes from index 14, the last response in the fixed order. Its percent signs
    // stay at 259, unlike those of the init string.
    EXPECT_EQ(strings.back(), std::string(259, '%') + Res(IDS_MODEM_PIECE_FAILED)) << "response pieces are not escaped";
}

} // namespace
} // namespace vl::test
