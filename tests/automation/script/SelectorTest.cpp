/*
 * Parses selector texts without any window and checks the resulting parts, the exact error texts,
 * and whether a selector starts at the top level. ParseSelectorText gives an empty optional on
 * failure and fills the ParseError passed in.
 */
#include "automation/Lexer.h"
#include "automation/Selector.h"

#include <gtest/gtest.h>

using namespace vl::automation;

TEST(Selector, PartsParseInOrderAndPrintBackAsWritten)
{
    struct Case { const char* text; std::vector<SelectorPart> parts; };
    // A part lists its kind, text, control id and index. A missing index is stored as 0, so
    // .Button[0] equals .Button, and #0x10 is stored as 16.
    const Case kCases[] = {
        {"@\"Options\" #10037", {{PartKind::Caption, "Options", 0, 0}, {PartKind::ControlId, "", 10037, 0}}},
        {"@~\"Opt\\\"s\"[1]", {{PartKind::CaptionContains, "Opt\"s", 0, 1}}},
        {"#10096 .SysListView32", {{PartKind::ControlId, "", 10096, 0}, {PartKind::ClassName, "SysListView32", 0, 0}}},
        {"#10098 < #1", {{PartKind::ControlId, "", 10098, 0}, {PartKind::TopLevel, "", 0, 0}, {PartKind::ControlId, "", 1, 0}}},
        {".#32770[2] .Button[0]", {{PartKind::ClassName, "#32770", 0, 2}, {PartKind::ClassName, "Button", 0, 0}}},
        {"focus <", {{PartKind::Focus, "", 0, 0}, {PartKind::TopLevel, "", 0, 0}}},
        {"active #1", {{PartKind::Active, "", 0, 0}, {PartKind::ControlId, "", 1, 0}}},
        {"$page #0x10", {{PartKind::Named, "page", 0, 0}, {PartKind::ControlId, "", 16, 0}}},
    };
    for (const Case& c : kCases) {
        ParseError error;
        const std::optional<Selector> selector = ParseSelectorText(c.text, error);
        ASSERT_TRUE(selector) << c.text << ": " << error.ToString();
        EXPECT_EQ(selector->parts, c.parts) << c.text;
        ParseError again;
        // Compares parsed selectors, not texts, since hex ids and [0] need not print as they were
        // typed.
        EXPECT_EQ(ParseSelectorText(ToString(*selector), again), selector) << ToString(*selector);
    }
}

TEST(Selector, PartsThatOnlyBeginASelectorCannotNarrowOne)
{
    struct Case { const char* text; const char* error; };
    // Columns count from 1, and a missing piece is reported just past the end: "@" alone gives
    // column 2. A caption, focus or $name after #1 is not taken as a part, so the error is about
    // leftover text.
    const Case kCases[] = {
        {"#1 @\"x\"", "line 1, column 4: expected the end of the line after '#1', found '@'"},
        {"#1 focus", "line 1, column 4: expected the end of the line after '#1', found 'focus'"},
        {"#1 $a", "line 1, column 4: expected the end of the line after '#1', found '$a'"},
        {"@", "line 1, column 2: expected a caption in quotes after '@'"},
        {"", "line 1, column 1: expected a selector"},
        {"$a[1]", "line 1, column 3: an index goes only after a caption, a control id or a class"},
        {"#1 <[1]", "line 1, column 5: an index goes only after a caption, a control id or a class"},
    };
    for (const Case& c : kCases) {
        ParseError error;
        EXPECT_FALSE(ParseSelectorText(c.text, error)) << c.text;
        EXPECT_EQ(error.ToString(), c.error) << c.text;
    }
}

TEST(Selector, OnlyCaptionsAndAbsolutePartsIgnoreTheUseScope)
{
    ParseError error;
    // The first part decides: #1 < ends at a top-level window but starts with a search, so it
    // stays within the scope.
    EXPECT_TRUE(ParseSelectorText("@\"A\" #1", error)->StartsAtTopLevel());
    EXPECT_TRUE(ParseSelectorText("$a", error)->StartsAtTopLevel());
    EXPECT_FALSE(ParseSelectorText("#1 <", error)->StartsAtTopLevel());
    EXPECT_FALSE(ParseSelectorText(".Edit", error)->StartsAtTopLevel());
}
