/*
 * Turns the body of a MENU statement into kernel menu items and hands the finished tree to the
 * kernel's encoder, with nested popups read by recursion.
 */
#include "ResourceCompilers.h"

namespace vl::rc {

namespace {

struct Flag {
    std::string_view keyword;
    WORD value;
};

constexpr Flag kMenuFlags[] = {
    {"GRAYED", kernel::kMenuGrayed},         {"INACTIVE", kernel::kMenuInactive}, {"CHECKED", kernel::kMenuChecked},
    {"MENUBARBREAK", kernel::kMenuBarBreak}, {"MENUBREAK", kernel::kMenuBreak},   {"HELP", kernel::kMenuHelp},
};

WORD ItemFlags(ScriptReader& reader)
{
    WORD flags = 0;
    // Passes repeat until one matches no keyword, so flags may come in an order other than the
    // table's: for "CHECKED, GRAYED" the first pass takes CHECKED, the second GRAYED, and the
    // third ends the loop.
    for (bool more = true; more;) {
        reader.SkipComma();
        more = false;
        for (const Flag& f : kMenuFlags)
            if (reader.SkipKeyword(f.keyword))
                flags |= f.value, more = true;
    }
    return flags;
}

std::vector<kernel::MenuItem> Items(ScriptReader& reader)
{
    std::vector<kernel::MenuItem> items;
    reader.Begin();
    while (!reader.SkipEnd()) {
        kernel::MenuItem item;
        if (reader.SkipKeyword("POPUP")) {
            item.text = reader.Text();
            item.flags = ItemFlags(reader) | kernel::kMenuPopup;
            // The recursive call consumes the popup's own BEGIN and END, so the loop here resumes
            // at the next sibling.
            item.children = Items(reader);
        } else if (!reader.SkipKeyword("MENUITEM")) {
            reader.Fail("expected MENUITEM or POPUP but found " + Describe(reader.Peek()));
        } else if (reader.SkipKeyword("SEPARATOR")) {
            // A separator keeps its default text and id and reads no flags.
            item.flags = kernel::kMenuSeparator;
        } else {
            item.text = reader.Text();
            reader.ExpectComma();
            item.id = reader.Word();
            item.flags = ItemFlags(reader);
        }
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

std::vector<BYTE> CompileMenu(ScriptReader& reader)
{
    reader.SkipMemoryOptions();
    return kernel::EncodeMenu({Items(reader)});
}

} // namespace vl::rc
