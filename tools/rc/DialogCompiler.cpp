/*
 * Compiles a DIALOG or DIALOGEX statement into an encoded template. CompileDialog reads the
 * position, then the optional statements such as CAPTION and FONT, then the controls of the body.
 * Control looks each control statement up in kControls for its class, default styles and operand
 * layout, while the free-form CONTROL statement goes to GeneralControl. The items collect in one
 * DialogTemplate, which is encoded at the end.
 */
#include "ResourceCompilers.h"

#include "PlatformConstants.h"

#include <set>

namespace vl::rc {

namespace {

using kernel::DialogItem;
using kernel::DialogTemplate;

// The result is dereferenced unchecked, so the name must be one that PlatformConstant knows. The
// callers pass only names written in this file; a style name added to kControls has to be known
// there too.
DWORD Constant(std::string_view name) { return *PlatformConstant(name); }

// What a control statement has before its id: nothing, a quoted text, or a reference read by
// reader.Reference().
enum class TextForm { None, Text, Reference };

// A control statement: its class and the styles it gives before the script's own.
// `typeMask` covers a type field whose default gives way when the script names a type
// of its own; a statement without one ORs the script's styles into its defaults.
struct ControlKind {
    std::string_view keyword;
    std::string_view className;
    // Unused places stay empty and are skipped by DefaultStyle.
    std::string_view styles[3];
    TextForm text;
    DWORD typeMask = 0;
};

constexpr ControlKind kControls[] = {
    {"LTEXT", "Static", {"SS_LEFT", "WS_GROUP"}, TextForm::Text},
    {"RTEXT", "Static", {"SS_RIGHT", "WS_GROUP"}, TextForm::Text},
    {"CTEXT", "Static", {"SS_CENTER", "WS_GROUP"}, TextForm::Text},
    {"PUSHBUTTON", "Button", {"BS_PUSHBUTTON", "WS_TABSTOP"}, TextForm::Text},
    {"DEFPUSHBUTTON", "Button", {"BS_DEFPUSHBUTTON", "WS_TABSTOP"}, TextForm::Text},
    {"CHECKBOX", "Button", {"BS_CHECKBOX", "WS_TABSTOP"}, TextForm::Text},
    {"AUTOCHECKBOX", "Button", {"BS_AUTOCHECKBOX", "WS_TABSTOP"}, TextForm::Text},
    {"RADIOBUTTON", "Button", {"BS_RADIOBUTTON", "WS_TABSTOP"}, TextForm::Text},
    {"AUTORADIOBUTTON", "Button", {"BS_AUTORADIOBUTTON", "WS_TABSTOP"}, TextForm::Text},
    {"GROUPBOX", "Button", {"BS_GROUPBOX"}, TextForm::Text},
    {"EDITTEXT", "Edit", {"ES_LEFT", "WS_BORDER", "WS_TABSTOP"}, TextForm::None},
    {"COMBOBOX", "ComboBox", {"CBS_SIMPLE", "WS_TABSTOP"}, TextForm::None, 0x3},
    {"LISTBOX", "ListBox", {"LBS_NOTIFY", "WS_BORDER"}, TextForm::None},
    {"SCROLLBAR", "ScrollBar", {"SBS_HORZ"}, TextForm::None},
    {"ICON", "Static", {"SS_ICON"}, TextForm::Reference},
};

// Bare words CONTROL accepts for the predefined classes.
constexpr std::string_view kPredefinedClasses[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};

DWORD DefaultStyle(const ControlKind& kind)
{
    DWORD style = Constant("WS_CHILD") | Constant("WS_VISIBLE");
    for (std::string_view name : kind.styles)
        if (!name.empty())
            style |= Constant(name);
    return style;
}

// A quoted name is taken as written, so a script can use classes of its own; a bare word must be
// one of the predefined ones.
std::string ClassName(ScriptReader& reader)
{
    if (reader.Peek().kind == TokenKind::String)
        return reader.Text();
    for (std::string_view name : kPredefinedClasses)
        if (reader.SkipKeyword(name))
            return std::string(name);
    reader.Fail("expected a class name but found " + Describe(reader.Peek()));
}

void ReadRect(ScriptReader& reader, DialogItem& item, bool withSize)
{
    item.x = reader.Short();
    reader.ExpectComma();
    item.y = reader.Short();
    if (!withSize)
        return;
    reader.ExpectComma();
    item.cx = reader.Short();
    reader.ExpectComma();
    item.cy = reader.Short();
}

// The script's style over the statement's defaults: a type the script names replaces the
// default type (COMBOBOX with CBS_DROPDOWN is a drop-down, not CBS_SIMPLE | CBS_DROPDOWN).
DWORD StatementStyle(ScriptReader& reader, DWORD defaults, DWORD typeMask)
{
    // For COMBOBOX the mask is 3 and the default type CBS_SIMPLE is 1. With CBS_DROPDOWN (2) the
    // masked style is not zero and stays as it is; with WS_VSCROLL alone it is zero, so the 1 is
    // put back. A mask of 0 leaves the result of reader.Style unchanged.
    const DWORD style = reader.Style(defaults & ~typeMask);
    return style & typeMask ? style : style | (defaults & typeMask);
}

// The trailing [, style [, exstyle [, help id]]] of a control statement.
void ReadTrailingStyles(ScriptReader& reader, DialogItem& item, const ControlKind* kind)
{
    // A null kind means the caller has read the style already, as CONTROL has it before the
    // rectangle; the next comma then leads straight to the extended style.
    if (kind && reader.SkipComma())
        item.style = StatementStyle(reader, item.style, kind->typeMask);
    if (reader.SkipComma())
        item.exStyle = reader.Style(0);
    // The help id is read to get past it, but not stored.
    if (reader.SkipComma())
        reader.Dword();
}

DialogItem GeneralControl(ScriptReader& reader)
{
    DialogItem item;
    item.text = reader.Reference();
    reader.ExpectComma();
    item.id = reader.Word();
    reader.ExpectComma();
    item.className = ClassName(reader);
    reader.ExpectComma();
    // Here the style is a required operand between class and rectangle. Only WS_CHILD and
    // WS_VISIBLE are given in advance, since no table entry supplies more.
    item.style = reader.Style(Constant("WS_CHILD") | Constant("WS_VISIBLE"));
    reader.ExpectComma();
    ReadRect(reader, item, true);
    ReadTrailingStyles(reader, item, nullptr);
    return item;
}

DialogItem Control(ScriptReader& reader)
{
    if (reader.SkipKeyword("CONTROL"))
        return GeneralControl(reader);
    const Token& keyword = reader.Peek();
    const ControlKind* kind = nullptr;
    for (const ControlKind& k : kControls)
        if (keyword.IsKeyword(k.keyword))
            kind = &k;
    if (!kind)
        reader.Fail("expected a control statement but found " + Describe(keyword));
    // The keyword is stepped over only after the lookup, so that a failure still describes the
    // token that did not match.
    reader.Next();

    DialogItem item;
    item.className = kind->className;
    // Set before the trailing styles are read, because StatementStyle takes item.style as its
    // defaults. Without a style operand this value stands.
    item.style = DefaultStyle(*kind);
    if (kind->text != TextForm::None) {
        item.text = kind->text == TextForm::Text ? kernel::ResourceRef::Text(reader.Text()) : reader.Reference();
        reader.ExpectComma();
    }
    item.id = reader.Word();
    reader.ExpectComma();
    if (kind->text == TextForm::Reference) {
        // ICON text, id, x, y [, cx, cy [, style ...]]: the size is optional.
        ReadRect(reader, item, false);
        // A style can follow only after both sizes. Without them, cx and cy keep the values
        // DialogItem starts with.
        if (reader.SkipComma()) {
            item.cx = reader.Short();
            reader.ExpectComma();
            item.cy = reader.Short();
            ReadTrailingStyles(reader, item, kind);
        }
        return item;
    }
    ReadRect(reader, item, true);
    ReadTrailingStyles(reader, item, kind);
    return item;
}

void ReadFont(ScriptReader& reader, DialogTemplate& d, bool extended)
{
    d.font.pointSize = reader.Word();
    reader.ExpectComma();
    d.font.face = reader.Text();
    // Weight, italic and charset belong to the extended form, and each can be given only if the
    // one before it is. A plain DIALOG stops after the face name.
    if (extended && reader.SkipComma()) {
        d.font.weight = reader.Word();
        if (reader.SkipComma()) {
            d.font.italic = static_cast<BYTE>(reader.Word());
            if (reader.SkipComma())
                d.font.charset = static_cast<BYTE>(reader.Word());
        }
    }
}

} // namespace

std::vector<BYTE> CompileDialog(ScriptReader& reader, bool extended)
{
    DialogTemplate d;
    // Holds only until a STYLE statement, which replaces the whole value and does not add to it.
    d.style = Constant("WS_POPUP") | Constant("WS_BORDER") | Constant("WS_SYSMENU");
    reader.SkipMemoryOptions();
    d.x = reader.Short();
    reader.ExpectComma();
    d.y = reader.Short();
    reader.ExpectComma();
    d.cx = reader.Short();
    reader.ExpectComma();
    d.cy = reader.Short();
    if (extended && reader.SkipComma())
        reader.Dword();  // the help id

    bool hasCaption = false;
    // The optional statements may come in any order, and a repeated CAPTION, STYLE, EXSTYLE, CLASS
    // or MENU overrides the earlier one. The first token that starts none of them ends the loop
    // and must open the body.
    for (;;) {
        if (reader.SkipKeyword("CAPTION"))
            d.caption = reader.Text(), hasCaption = true;
        else if (reader.SkipKeyword("STYLE"))
            d.style = reader.Style(0);
        else if (reader.SkipKeyword("EXSTYLE"))
            d.exStyle = reader.Style(0);
        else if (reader.SkipKeyword("FONT"))
            ReadFont(reader, d, extended);
        else if (reader.SkipKeyword("CLASS"))
            d.className = reader.Text();
        else if (reader.SkipKeyword("MENU"))
            d.menu = reader.Reference();
        else if (reader.SkipKeyword("LANGUAGE"))
            reader.Word(), reader.ExpectComma(), reader.Word();
        else if (reader.SkipKeyword("CHARACTERISTICS") || reader.SkipKeyword("VERSION"))
            reader.Dword();
        else
            break;
    }
    // Added after the loop, since a STYLE that follows CAPTION or FONT would otherwise wipe these
    // bits out.
    if (hasCaption)
        d.style |= Constant("WS_CAPTION");
    if (d.font.pointSize)
        d.style |= Constant("DS_SETFONT");

    reader.Begin();
    std::set<WORD> ids;
    while (!reader.SkipEnd()) {
        const SourceLocation at = reader.Peek().at;
        DialogItem item = Control(reader);
        // Ids must differ within a dialog, except 0xFFFF, the 16-bit form of -1, which any number
        // of controls may share.
        if (item.id != 0xFFFF && !ids.insert(item.id).second)
            throw CompileError(at, "duplicate control id " + std::to_string(item.id) + " in dialog");
        d.items.push_back(std::move(item));
    }
    return kernel::EncodeDialog(d);
}

} // namespace vl::rc
