// The file store: absent options, round trips, the capacity rule, and a file that holds
// more than the store understands.
#include "vlcfgmgr.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

// Drives the file store through its calls and, where the text on disk matters, through the options
// file itself, which WriteFile seeds and FileText reads back raw. ReadString maps a failed read to
// a marker text, so a stored empty string stays distinct from an absent option. XDG_CONFIG_HOME
// must be set before a path is built here.
std::string OptionsPath()
{
    return std::string(std::getenv("XDG_CONFIG_HOME")) + "/velmora/options.ini";
}

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadString(int group, int id, int capacity = 300)
{
    // The filler would show up in the result if the store reported success without writing its
    // NUL.
    std::string buffer(static_cast<size_t>(capacity), '#');
    if (VLGetOptionString(group, id, buffer.data(), capacity) <= 0)
        return "<absent>";
    return buffer.c_str();
}

TEST(FileOptions, NumbersFlagsAndStringsReadBackAsWritten)
{
    VLSetOptionValue(0, 2, -7);
    VLSetOptionValue(4, 26, INT_MAX);
    VLSetOptionValue(4, 27, INT_MIN);
    VLSetOptionFlag(9, 3, 42);
    VLSetOptionFlag(9, 4, 0);
    // The texts hold what a line-based format could confuse: outer spaces, its own punctuation,
    // line breaks, bytes above 0x7F, and a literal backslash sequence that must not come back as
    // the letter A.
    const char* const texts[] = {"Terminal", "", "  spaced  ", "a=b;c [group 1]", "line\nbreak\r\\x41\\",
                                 "caf\xe9 \x80", "tab\tand\x01"};
    for (int i = 0; i < 7; ++i)
        VLSetOptionString(8, i, texts[i]);

    int value = 0;
    EXPECT_GT(VLGetOptionValue(0, 2, &value, 0), 0);
    EXPECT_EQ(value, -7);
    VLGetOptionValue(4, 26, &value, 0);
    EXPECT_EQ(value, INT_MAX);
    VLGetOptionValue(4, 27, &value, 0);
    EXPECT_EQ(value, INT_MIN);
    VLGetOptionValue(9, 3, &value, 0);
    EXPECT_EQ(value, 1); // a flag is stored as a flag
    VLGetOptionValue(9, 4, &value, 0);
    EXPECT_EQ(value, 0);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(ReadString(8, i), texts[i]) << i;
}

TEST(FileOptions, RewritingOneOptionKeepsTheOthers)
{
    VLSetOptionValue(1, 1, 1);
    VLSetOptionValue(1, 2, 2);
    VLSetOptionValue(2, 1, 3);
    VLSetOptionValue(1, 1, 10);
    int a = 0, b = 0, c = 0;
    VLGetOptionValue(1, 1, &a, 0);
    VLGetOptionValue(1, 2, &b, 0);
    VLGetOptionValue(2, 1, &c, 0);
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
}

TEST(FileOptions, CapacityCountsTheNul)
{
    VLSetOptionString(4, 25, "abcdef");
    struct Case { int capacity; const char* read; };
    // Six characters need 7 bytes, so 6 keeps five of them. Capacity 1 holds just the NUL and
    // still counts as a successful read.
    const Case cases[] = {{7, "abcdef"}, {6, "abcde"}, {2, "a"}, {1, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(ReadString(4, 25, c.capacity), c.read) << c.capacity;
    char untouched[4] = "xyz";
    // Zero capacity has no room even for the NUL, so the call reports 0 and leaves the buffer
    // alone.
    EXPECT_EQ(VLGetOptionString(4, 25, untouched, 0), 0);
    EXPECT_STREQ(untouched, "xyz");
}

TEST(FileOptions, ATextThatIsNoNumberReadsAsAbsent)
{
    VLSetOptionString(3, 1, "12abc");
    int value = 30;
    EXPECT_EQ(VLGetOptionValue(3, 1, &value, 0), 0);
    EXPECT_EQ(value, 30);
}

TEST(FileOptions, LinesTheStoreDoesNotKnowSurviveAWrite)
{
    const std::string group4 = "; written by hand\n[Group 4]\n 25 = Courier\n";
    const std::string window = "[window]\n26=1\nthis line is no entry\n";
    WriteFile(OptionsPath(), group4 + window);
    int value = -1;
    // The section name matches in another case and the blanks around the key are dropped, but the
    // blank after the equals sign belongs to the value.
    EXPECT_EQ(ReadString(4, 25), " Courier");
    EXPECT_EQ(VLGetOptionValue(4, 26, &value, 0), 0); // that 26 belongs to [window]
    VLSetOptionValue(4, 26, 9);
    VLSetOptionValue(6, 1, 2);
    const std::string after = FileText(OptionsPath());
    // Searching backwards from position 0 makes this a prefix test: the new entry lands at the end
    // of its own section and the hand-written text around it keeps its bytes.
    EXPECT_EQ(after.rfind(group4 + "26=9\n" + window, 0), 0u) << after;
    EXPECT_NE(after.find("[group 6]\n1=2\n"), std::string::npos) << after;
    EXPECT_GT(VLGetOptionValue(4, 26, &value, 0), 0);
    EXPECT_EQ(value, 9);
}

TEST(FileOptions, AFileTooLargeToBeOursIsNeitherReadNorReplaced)
{
    // The entry at the front is well formed, so an absent result comes from the 5 MiB of filler
    // and not from the syntax.
    const std::string huge = "[group 1]\n1=5\n" + std::string(5 << 20, ';') + "\n";
    WriteFile(OptionsPath(), huge);
    int value = -1;
    EXPECT_EQ(VLGetOptionValue(1, 1, &value, 0), 0);
    // The write has to fail as well, because replacing a file that was not read would drop its
    // contents.
    EXPECT_EQ(VLSetOptionValue(1, 2, 3), 0);
    EXPECT_EQ(std::filesystem::file_size(OptionsPath()), huge.size());
}

TEST(FileOptions, BadArgumentsAreRefused)
{
    int value = 8;
    EXPECT_EQ(VLSetOptionValue(-1, 0, 1), 0);
    EXPECT_EQ(VLSetOptionString(0, 1, nullptr), 0);
    EXPECT_EQ(VLGetOptionValue(0, -1, &value, 0), 0);
    EXPECT_EQ(VLGetOptionValue(0, 1, nullptr, 0), 0);
    EXPECT_EQ(VLGetOptionString(0, 1, nullptr, 10), 0);
    EXPECT_EQ(value, 8);
}

} // namespace
