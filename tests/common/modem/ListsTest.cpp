// The emulation and protocol lists of the item pages, and the tabbed-line fields.
#include "ModemTest.h"

#include "ModemData.h"
#include "vlstrings.h"

#include "user/listcontrols.h"

#include <gtest/gtest.h>

namespace vl::test {
namespace {

// A combo box or list box, by the class the parameter names.
class Lists : public ModemTest, public testing::WithParamInterface<const char*> {
protected:
    // The base is set up first and the windows are made afterwards. TearDown undoes this in the
    // opposite order.
    void SetUp() override
    {
        ModemTest::SetUp();
        m_parent = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
        // Unsorted, so that the items stay in the order they were added.
        const DWORD style = WS_CHILD | (IsCombo() ? CBS_DROPDOWNLIST : 0);
        // The class name comes straight from the test parameter, so one set of tests drives both
        // kinds of control.
        m_control = CreateWindowExA(0, GetParam(), "", style, 0, 0, 100, 100, m_parent, nullptr, nullptr, nullptr);
        ASSERT_NE(m_control, nullptr);
    }
    void TearDown() override
    {
        // Destroying the parent also destroys the child control, so m_control needs no call of its
        // own.
        DestroyWindow(m_parent);
        ModemTest::TearDown();
    }
    // The comparison is case-sensitive and made against "ListBox" alone, so "ComboBox" and
    // "combobox" both count as combo boxes. Each message below depends on this choice, as the two
    // classes use different message numbers.
    bool IsCombo() const { return std::string(GetParam()) != "ListBox"; }
    std::vector<std::string> Items() const
    {
        std::vector<std::string> items;
        // An error is reported as a negative count, which leaves the loop unentered and the result
        // empty.
        const LRESULT count = SendMessageA(m_control, IsCombo() ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // The text messages take no buffer size. 300 bytes must hold the longest item with its
            // NUL, and the longest here is a full terminal record.
            char text[300] = {};
            SendMessageA(m_control, IsCombo() ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        return items;
    }
    // Gives the zero-based index, or -1 when nothing is selected, so an expected 0 proves that a
    // selection was really made.
    LRESULT Selected() const { return SendMessageA(m_control, IsCombo() ? CB_GETCURSEL : LB_GETCURSEL, 0, 0); }
    void Reset() const { SendMessageA(m_control, IsCombo() ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0); }

    HWND m_parent = nullptr;
    HWND m_control = nullptr;
};

TEST_P(Lists, EmulationListHoldsTheOfferedEmulationsInFileOrder)
{
    // A writable array, because the function takes the current name as a non-const pointer.
    char current[] = "VT100";
    ASSERT_EQ(EmulListFill(m_control, current), 0);
    const std::vector<std::string> expected = {"TTY", "VT52", "VT100", "VT220", "ANSI", "IBM 3101"};
    EXPECT_EQ(Items(), expected);
    EXPECT_EQ(Selected(), 2);
    char buffer[1024] = {};
    // Reading without opening first must fail with the not-open error, which would not happen if
    // the fill had left the file open.
    EXPECT_EQ(TerminalGetFirst(buffer, sizeof buffer), VLCFG_E_NOT_OPEN) << "the file is closed again";
}

TEST_P(Lists, EmulationIsSelectedOnlyByItsWholeName)
{
    struct Case {
        const char* current;
        LRESULT selected;
    };
    // Case is ignored, so "vt220" finds index 3. Prefixes such as "VT2", longer names such as
    // "VT2200" and unknown names all fall back to index 0, as does the empty name.
    const Case cases[] = {
        {"VT220", 3}, {"vt220", 3}, {"TTY", 0}, {"VT", 0}, {"VT2", 0}, {"VT2200", 0}, {"VT320", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        // Starts each case with an empty list, so that a selection left by the case before can't
        // pass for this one's result.
        Reset();
        std::string current = c.current;
        ASSERT_EQ(EmulListFill(m_control, current.data()), 0);
        EXPECT_EQ(Selected(), c.selected) << c.current;
    }
    Reset();
    // A null current name is accepted, and the list is still filled with all six emulations.
    ASSERT_EQ(EmulListFill(m_control, nullptr), 0);
    EXPECT_EQ(Items().size(), 6u);
}

// A terminal file whose one record has no NUL anywhere in its 106 bytes.
struct UnterminatedTerminalFile {
    // Static, because the call table holds plain function pointers that carry no object. Each use
    // must therefore set it first.
    static inline int openResult = 0;
    static int WINAPI Open(int, int) { return openResult; }
    static int WINAPI First(LPVOID record, int size)
    {
        // Fills exactly the size the caller passes, so the name has no end inside the record and
        // the reader must bound it itself.
        std::memset(record, 'N', static_cast<size_t>(size));
        return 0;
    }
    // Reports the end at once, which makes the file one record long.
    static int WINAPI Next(LPVOID, int) { return VLCFG_E_END; }
    static int WINAPI Close() { return 0; }
    static constexpr vlcomm::TerminalFileCalls kCalls = {Open, First, Next, Close};
};

TEST_P(Lists, EmulationNamesAreReadWithinTheirRecord)
{
    UnterminatedTerminalFile::openResult = 0;
    ASSERT_EQ(vlcomm::FillEmulationList(UnterminatedTerminalFile::kCalls, m_control, "N"), 0);
    // The item is as long as the record, no longer: reading stopped at the record's last byte. "N"
    // is not this whole name, so the selection that follows is the fallback to index 0.
    EXPECT_EQ(Items(), std::vector<std::string> {std::string(VLCFG_TERMINAL_RECORD, 'N')});
    EXPECT_EQ(Selected(), 0);

    // The item from the first half has to go, or the check that a failed open adds nothing would
    // find it.
    Reset();
    UnterminatedTerminalFile::openResult = VLCFG_E_NO_FILE;
    // The error from opening is passed on unchanged.
    EXPECT_EQ(vlcomm::FillEmulationList(UnterminatedTerminalFile::kCalls, m_control, "N"), VLCFG_E_NO_FILE);
    EXPECT_TRUE(Items().empty());
}

TEST_P(Lists, ProtocolListHoldsTheNineProtocolsAndSelectsTheIndex)
{
    // The index is the protocol number itself. The out-of-range -2 selects the first entry.
    for (const auto& [index, selected] : std::vector<std::pair<int, LRESULT>> {{3, 3}, {8, 8}, {0, 0}, {-2, 0}}) {
        Reset();
        ASSERT_EQ(XferListFill(m_control, index), 0);
        const std::vector<std::string> items = Items();
        ASSERT_EQ(items.size(), 9u);
        for (int p = 0; p < 9; ++p)
            EXPECT_EQ(items[static_cast<size_t>(p)], Res(static_cast<UINT>(LookupXferProtocolNameId(p))));
        EXPECT_EQ(Selected(), selected) << index;
    }
    // The loop compares against the same name lookup the product offers, so this literal ties the
    // first entry to a known text.
    EXPECT_EQ(Items().front(), "Velmora");
}

// The two spellings of the combo box class check that the fill functions recognise it regardless
// of case.
INSTANTIATE_TEST_SUITE_P(Controls, Lists, testing::Values("ComboBox", "combobox", "ListBox"));

TEST(ProtocolNames, ProtocolsZeroToEightAreNamedAndOthersAreNot)
{
    // The id is 640 plus the protocol number, so 3 gives 643. Anything outside 0 to 8 gives 0,
    // meaning no name.
    const std::pair<int, int> cases[] = {{0, 640}, {3, 643}, {8, 648}, {9, 0}, {-1, 0}, {1000, 0}};
    for (const auto& [protocol, id] : cases)
        EXPECT_EQ(LookupXferProtocolNameId(protocol), id) << protocol;
}

TEST(TabbedFields, FieldIsCopiedAndEndedInTheLine)
{
    struct Case {
        std::string line;
        int column;
        std::string field;
        std::string lineAfter;
    };
    const std::string longField(20, 'x');
    // The tab behind the field is overwritten with a NUL: column 1 of "a, bc, d" changes the byte
    // at offset 4. The last column has no tab behind it and a missing column has no field, so both
    // leave the line alone. In the long case the copy is cut, yet the NUL still goes to the real
    // tab at offset 20.
    const Case cases[] = {
        {"a\tbc\td", 1, "bc", std::string("a\tbc\0d", 6)},
        {"a\tbc\td", 0, "a", std::string("a\0bc\td", 6)},
        {"a\tbc\td", 2, "d", "a\tbc\td"},
        {"a\tbc\td", 3, "", "a\tbc\td"},
        {"a\t\tc", 1, "", std::string("a\t\0c", 4)},
        {longField + "\tz", 0, longField.substr(0, VLTABBED_FIELD_LENGTH), longField + std::string("\0z", 2)},
    };
    for (const Case& c : cases) {
        std::vector<char> line(c.line.begin(), c.line.end());
        // The range copy above leaves out the terminator, which the function needs to find the end
        // of the line.
        line.push_back('\0');
        // Exactly as large as the longest field with its NUL.
        std::vector<char> out(VLTABBED_FIELD_LENGTH + 1, '?');
        // The result is 1 even for column 3, which doesn't exist. The empty field is the sole sign
        // of that.
        EXPECT_EQ(SrchTabbedStr(out.data(), line.data(), c.column), 1);
        EXPECT_EQ(std::string(out.data()), c.field) << c.line << " " << c.column;
        // Compared by length, since the expected line contains a NUL in its middle.
        EXPECT_EQ(std::string(line.data(), c.lineAfter.size()), c.lineAfter) << c.line << " " << c.column;
    }
}

} // namespace
} // namespace vl::test
