// The option table: its defaults are what an empty store gives, and access goes through
// each option's own store.
#include "vloptions.h"

#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace {

// Holds the option table against the stores: addresses must be unique, an empty store must leave
// presets alone, and typed reads and writes must land where the option says. Describe labels a
// failure with the option's address, since a loop over the table would not otherwise tell which
// entry failed.
std::string Describe(const VLOPTION& o)
{
    return "(" + std::to_string(o.group) + ", " + std::to_string(o.id) + ")";
}

TEST(OptionTable, EveryAddressIsListedOnce)
{
    std::set<std::pair<int, int>> seen;
    for (const VLOPTION& o : kAllOptions)
        EXPECT_TRUE(seen.emplace(o.group, o.id).second) << Describe(o);
}

TEST(OptionTable, AnEmptyStoreGivesEveryOptionItsAbsentValue)
{
    for (const VLOPTION& o : kAllOptions) {
        switch (o.type) {
        case VLOptionType::Number:
        case VLOptionType::Flag: {
            // The preset is the option's own default, so a caller that ignores the 0 result still
            // ends up with that default.
            int value = o.nDefault;
            EXPECT_EQ(VLReadOption(o, &value), 0) << Describe(o);
            EXPECT_EQ(value, o.nDefault) << Describe(o);
            break;
        }
        case VLOptionType::String: {
            char buffer[300] = "preset";
            // A capacity of 0 in the table sets no limit of its own, and 260 stands in for it
            // here.
            EXPECT_EQ(VLReadOption(o, buffer, o.capacity ? o.capacity : 260), 0) << Describe(o);
            EXPECT_STREQ(buffer, "preset") << Describe(o);
            break;
        }
        case VLOptionType::MultiString: {
            int calls = 0;
            EXPECT_EQ(VLRegEnumOptionMultiString(o.group, o.id, [](LPSTR, LPVOID c) { return ++*static_cast<int*>(c); }, &calls),
                      0);
            EXPECT_EQ(calls, 0) << Describe(o);
            break;
        }
        }
    }
}

// The values a program with no stored option must show, whatever the table says.
TEST(OptionTable, DefaultsOfAFreshInstallation)
{
    for (WORD row = 0; row < kActionBarRows; ++row)
        EXPECT_EQ(VLOptionNumber(ActionBarButtonShown(row)), 1) << row;
    struct Case { VLOPTION option; int value; };
    // The expected numbers are written out instead of taken from the table, so a changed default
    // fails here.
    const Case cases[] = {
        {OPT_ACTIONBAR_PICTURES, 1},    {OPT_SHOW_FOLDER_BROWSE, 0}, {OPT_SHOW_DIRECTORY_COMBO, 0},
        {OPT_FIRST_RUN_DONE, 0},        {OPT_SETTINGS_VALUE_1, 30},  {OPT_SETTINGS_CHOICE_LIST, 2},
        {OPT_GENERAL_FONT_HEIGHT, 12},  {OPT_TERMINAL_FONT_WIDTH, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VLOptionNumber(c.option), c.value) << Describe(c.option);
    EXPECT_STREQ(OPT_GENERAL_FONT_FACE.szDefault, "Terminal");
    // This default is a kind and not a fixed text.
    EXPECT_EQ(OPT_STATION_NAME.absent, VLOptionDefault::ComputerName);
}

TEST(OptionTable, WritesAndReadsUseTheOptionsOwnStore)
{
    VLWriteOption(OPT_SETTINGS_VALUE_1, 77); // registry
    VLWriteOption(OPT_SHOW_FOLDER_BROWSE, 5); // a flag of the file store
    VLWriteOption(OPT_GENERAL_FONT_FACE, "Courier");
    int value = -1;
    // The same address is read in the other store, which must know nothing of it.
    EXPECT_EQ(VLGetOptionValue(OPT_SETTINGS_VALUE_1.group, OPT_SETTINGS_VALUE_1.id, &value, 0), 0);
    EXPECT_EQ(VLOptionNumber(OPT_SETTINGS_VALUE_1), 77);
    EXPECT_EQ(VLRegGetOptionValue(OPT_SHOW_FOLDER_BROWSE.group, OPT_SHOW_FOLDER_BROWSE.id, &value, 0), 0);
    // The 5 written above went through as a flag, so it reads back as 1.
    EXPECT_EQ(VLOptionNumber(OPT_SHOW_FOLDER_BROWSE), 1);
    char face[32] = {};
    EXPECT_GT(VLGetOptionString(4, 25, face, sizeof face), 0);
    EXPECT_STREQ(face, "Courier");
}

} // namespace
