// An option never written reads as absent in either store and leaves the caller's preset.
#include "vlcfgmgr.h"

#include <string>

#include <gtest/gtest.h>

namespace {

struct Store {
    const char* name;
    int(WINAPI* setValue)(int, int, int);
    int(WINAPI* getValue)(int, int, int*, int);
    int(WINAPI* getString)(int, int, LPSTR, int);
};

const Store kStores[] = {
    {"file", VLSetOptionValue, VLGetOptionValue, VLGetOptionString},
    {"registry", VLRegSetOptionValue, VLRegGetOptionValue, VLRegGetOptionString},
};

TEST(AbsentOptions, NeverWrittenOptionIsAbsentAndKeepsThePreset)
{
    for (const Store& s : kStores) {
        s.setValue(4, 1, 5); // the store exists; the options below are not in it
        int value = 1234;
        char text[8] = "preset";
        EXPECT_EQ(s.getValue(4, 2, &value, 0), 0) << s.name;
        EXPECT_EQ(s.getValue(12, 1, &value, 0), 0) << s.name;
        EXPECT_EQ(s.getString(4, 2, text, sizeof text), 0) << s.name;
        EXPECT_EQ(value, 1234) << s.name;
        EXPECT_STREQ(text, "preset") << s.name;
    }
    int calls = 0;
    EXPECT_EQ(VLRegEnumOptionMultiString(4, 38, [](LPSTR, LPVOID c) { return ++*static_cast<int*>(c); }, &calls), 0);
    EXPECT_EQ(calls, 0);
}

} // namespace
