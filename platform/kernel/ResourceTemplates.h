// The compiled forms of dialog templates (type 5), menus (type 4), accelerator tables
// (type 9) and version blocks (type 16) in a module's resource blob: the resource
// compiler writes them with the Encode functions, the windowing layer reads them back
// with the Decode functions. Each starts with a WORD format version; all fields are
// little-endian and packed.
//
//   text     WORD byte count (below 0xFFFF), then that many code-page 1252 bytes
//   ref      0xFFFF, WORD id                 (an integer resource id)
//            or a text                       (a name or a caption; empty = none)
//   bytes    WORD byte count, then the bytes
//
//   dialog   WORD version, DWORD style, DWORD exStyle, SHORT x y cx cy (dialog units),
//            ref menu, text class (empty = the dialog class), text caption,
//            WORD font point size (0 = no FONT), WORD weight, BYTE italic, BYTE charset,
//            text face, WORD item count, items:
//              DWORD style, DWORD exStyle, SHORT x y cx cy, WORD id (0xFFFF for -1),
//              text class ("Button", "Edit", "Static", "ListBox", "ScrollBar",
//              "ComboBox" or any registered name), ref text, bytes extra data
//   menu     WORD version, items; items = WORD count, then per item: WORD flags (the
//            MF_ values below), WORD id, text; a popup (kMenuPopup) is followed by its
//            own items
//   accel    WORD version, WORD count, then per entry WORD fVirt, WORD key, WORD cmd
//   version  WORD version, DWORD fileVersionMS, fileVersionLS, productVersionMS,
//            productVersionLS, fileFlagsMask, fileFlags, fileOS, fileType, fileSubtype,
//            nodes; nodes = WORD count, then per node: text key, WORD kind (0 binary,
//            1 text), bytes value (text without terminator), nodes
//
// Readers are bounds-checked: a damaged or truncated template decodes to nullopt.
#pragma once

#include "LittleEndian.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vl::kernel {

constexpr WORD kDialogTemplateVersion = 1;
constexpr WORD kMenuTemplateVersion = 1;
constexpr WORD kAcceleratorTableVersion = 1;
constexpr WORD kVersionInfoVersion = 1;

// Menu item flags, the platform's MF_ values.
constexpr WORD kMenuGrayed = 0x0001;
constexpr WORD kMenuInactive = 0x0002;
constexpr WORD kMenuChecked = 0x0008;
constexpr WORD kMenuPopup = 0x0010;
constexpr WORD kMenuBarBreak = 0x0020;
constexpr WORD kMenuBreak = 0x0040;
constexpr WORD kMenuSeparator = 0x0800;
constexpr WORD kMenuHelp = 0x4000;

// Accelerator fVirt flags, the platform's F values.
constexpr WORD kAccelVirtKey = 0x01;
constexpr WORD kAccelNoInvert = 0x02;
constexpr WORD kAccelShift = 0x04;
constexpr WORD kAccelControl = 0x08;
constexpr WORD kAccelAlt = 0x10;

// A text or an integer resource id (a control's icon, a dialog's menu).
struct ResourceRef {
    bool isId = false;
    WORD id = 0;
    std::string text;

    static ResourceRef Id(WORD i) { return {true, i, {}}; }
    static ResourceRef Text(std::string s) { return {false, 0, std::move(s)}; }
    bool operator==(const ResourceRef&) const = default;
};

struct DialogFont {
    WORD pointSize = 0;  // 0: the dialog has no FONT statement
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::string face;
    bool operator==(const DialogFont&) const = default;
};

struct DialogItem {
    DWORD style = 0;
    DWORD exStyle = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0;
    WORD id = 0;
    std::string className;
    ResourceRef text;
    std::vector<BYTE> extra;
    bool operator==(const DialogItem&) const = default;
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0;
    ResourceRef menu;
    std::string className;
    std::string caption;
    DialogFont font;
    std::vector<DialogItem> items;
    bool operator==(const DialogTemplate&) const = default;
};

struct MenuItem {
    WORD flags = 0;
    WORD id = 0;
    std::string text;
    std::vector<MenuItem> children;  // the items of a popup
    bool operator==(const MenuItem&) const = default;
};

struct MenuTemplate {
    std::vector<MenuItem> items;
    bool operator==(const MenuTemplate&) const = default;
};

struct Accelerator {
    WORD fVirt = 0;
    WORD key = 0;
    WORD cmd = 0;
    bool operator==(const Accelerator&) const = default;
};

struct VersionNode {
    std::string key;
    bool isText = false;
    std::vector<BYTE> value;
    std::vector<VersionNode> children;
    bool operator==(const VersionNode&) const = default;
};

struct VersionInfo {
    DWORD fileVersionMS = 0, fileVersionLS = 0;
    DWORD productVersionMS = 0, productVersionLS = 0;
    DWORD fileFlagsMask = 0, fileFlags = 0, fileOS = 0, fileType = 0, fileSubtype = 0;
    std::vector<VersionNode> children;
    bool operator==(const VersionInfo&) const = default;
};

// Appends the fields of a template.
class TemplateWriter {
public:
    void Word(WORD v) { m_out.push_back(static_cast<BYTE>(v)), m_out.push_back(static_cast<BYTE>(v >> 8)); }
    void Dword(DWORD v) { Word(static_cast<WORD>(v)), Word(static_cast<WORD>(v >> 16)); }
    void Byte(BYTE v) { m_out.push_back(v); }
    void Bytes(const void* data, size_t size)
    {
        Word(static_cast<WORD>(size));
        const BYTE* p = static_cast<const BYTE*>(data);
        m_out.insert(m_out.end(), p, p + size);
    }
    void Text(std::string_view s) { Bytes(s.data(), s.size()); }
    void Ref(const ResourceRef& r)
    {
        if (r.isId)
            Word(0xFFFF), Word(r.id);
        else
            Text(r.text);
    }
    std::vector<BYTE> Take() { return std::move(m_out); }

private:
    std::vector<BYTE> m_out;
};

// Reads the fields of a template; reading past the end marks the reader failed and
// yields zeros from then on.
class TemplateReader {
public:
    TemplateReader(const BYTE* data, size_t size) : m_data(data), m_size(data ? size : 0) {}

    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_pos == m_size; }
    WORD Word() { return Has(2) ? (m_pos += 2, GetWord(m_data, m_pos - 2)) : WORD(0); }
    DWORD Dword() { return Has(4) ? (m_pos += 4, GetDword(m_data, m_pos - 4)) : DWORD(0); }
    BYTE Byte() { return Has(1) ? m_data[m_pos++] : BYTE(0); }
    SHORT Short() { return static_cast<SHORT>(Word()); }
    std::vector<BYTE> Bytes()
    {
        const WORD n = Word();
        if (!Has(n))
            return {};
        m_pos += n;
        return std::vector<BYTE>(m_data + m_pos - n, m_data + m_pos);
    }
    std::string Text()
    {
        const std::vector<BYTE> b = Bytes();
        return std::string(b.begin(), b.end());
    }
    ResourceRef Ref()
    {
        if (Has(2) && GetWord(m_data, m_pos) == 0xFFFF) {
            m_pos += 2;
            return ResourceRef::Id(Word());
        }
        return ResourceRef::Text(Text());
    }
    // A version word other than `expected` fails the reader.
    void Version(WORD expected)
    {
        if (Word() != expected)
            Fail();
    }
    void Fail() { m_ok = false; }

private:
    bool Has(size_t n)
    {
        if (m_ok && n <= m_size - m_pos)
            return true;
        m_ok = false;
        return false;
    }

    const BYTE* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
};

namespace detail {

inline void WriteRect(TemplateWriter& w, SHORT x, SHORT y, SHORT cx, SHORT cy)
{
    w.Word(static_cast<WORD>(x)), w.Word(static_cast<WORD>(y));
    w.Word(static_cast<WORD>(cx)), w.Word(static_cast<WORD>(cy));
}

template<typename T>
void ReadRect(TemplateReader& r, T& t)
{
    t.x = r.Short(), t.y = r.Short(), t.cx = r.Short(), t.cy = r.Short();
}

template<typename T>
std::optional<T> Finished(const TemplateReader& r, T value)
{
    if (!r.Ok() || !r.AtEnd())
        return std::nullopt;
    return value;
}

// Nesting deeper than this is taken for damage.
constexpr int kMaxNesting = 32;

inline void WriteMenuItems(TemplateWriter& w, const std::vector<MenuItem>& items)
{
    w.Word(static_cast<WORD>(items.size()));
    for (const MenuItem& item : items) {
        w.Word(item.flags), w.Word(item.id), w.Text(item.text);
        if (item.flags & kMenuPopup)
            WriteMenuItems(w, item.children);
    }
}

inline void ReadMenuItems(TemplateReader& r, std::vector<MenuItem>& items, int depth)
{
    if (depth > kMaxNesting)
        return r.Fail();
    const WORD count = r.Word();
    for (WORD i = 0; i < count && r.Ok(); ++i) {
        MenuItem item;
        item.flags = r.Word(), item.id = r.Word(), item.text = r.Text();
        if (item.flags & kMenuPopup)
            ReadMenuItems(r, item.children, depth + 1);
        items.push_back(std::move(item));
    }
}

inline void WriteVersionNodes(TemplateWriter& w, const std::vector<VersionNode>& nodes)
{
    w.Word(static_cast<WORD>(nodes.size()));
    for (const VersionNode& node : nodes) {
        w.Text(node.key), w.Word(node.isText ? 1 : 0), w.Bytes(node.value.data(), node.value.size());
        WriteVersionNodes(w, node.children);
    }
}

inline void ReadVersionNodes(TemplateReader& r, std::vector<VersionNode>& nodes, int depth)
{
    if (depth > kMaxNesting)
        return r.Fail();
    const WORD count = r.Word();
    for (WORD i = 0; i < count && r.Ok(); ++i) {
        VersionNode node;
        node.key = r.Text();
        const WORD kind = r.Word();
        if (kind > 1)
            r.Fail();
        node.isText = kind == 1;
        node.value = r.Bytes();
        ReadVersionNodes(r, node.children, depth + 1);
        nodes.push_back(std::move(node));
    }
}

} // namespace detail

inline std::vector<BYTE> EncodeDialog(const DialogTemplate& d)
{
    TemplateWriter w;
    w.Word(kDialogTemplateVersion);
    w.Dword(d.style), w.Dword(d.exStyle);
    detail::WriteRect(w, d.x, d.y, d.cx, d.cy);
    w.Ref(d.menu), w.Text(d.className), w.Text(d.caption);
    w.Word(d.font.pointSize), w.Word(d.font.weight), w.Byte(d.font.italic), w.Byte(d.font.charset);
    w.Text(d.font.face);
    w.Word(static_cast<WORD>(d.items.size()));
    for (const DialogItem& item : d.items) {
        w.Dword(item.style), w.Dword(item.exStyle);
        detail::WriteRect(w, item.x, item.y, item.cx, item.cy);
        w.Word(item.id), w.Text(item.className), w.Ref(item.text);
        w.Bytes(item.extra.data(), item.extra.size());
    }
    return w.Take();
}

inline std::optional<DialogTemplate> DecodeDialog(const BYTE* data, size_t size)
{
    TemplateReader r(data, size);
    DialogTemplate d;
    r.Version(kDialogTemplateVersion);
    d.style = r.Dword(), d.exStyle = r.Dword();
    detail::ReadRect(r, d);
    d.menu = r.Ref(), d.className = r.Text(), d.caption = r.Text();
    d.font.pointSize = r.Word(), d.font.weight = r.Word(), d.font.italic = r.Byte(), d.font.charset = r.Byte();
    d.font.face = r.Text();
    const WORD count = r.Word();
    for (WORD i = 0; i < count && r.Ok(); ++i) {
        DialogItem item;
        item.style = r.Dword(), item.exStyle = r.Dword();
        detail::ReadRect(r, item);
        item.id = r.Word(), item.className = r.Text(), item.text = r.Ref();
        item.extra = r.Bytes();
        d.items.push_back(std::move(item));
    }
    return detail::Finished(r, std::move(d));
}

inline std::vector<BYTE> EncodeMenu(const MenuTemplate& m)
{
    TemplateWriter w;
    w.Word(kMenuTemplateVersion);
    detail::WriteMenuItems(w, m.items);
    return w.Take();
}

inline std::optional<MenuTemplate> DecodeMenu(const BYTE* data, size_t size)
{
    TemplateReader r(data, size);
    MenuTemplate m;
    r.Version(kMenuTemplateVersion);
    detail::ReadMenuItems(r, m.items, 0);
    return detail::Finished(r, std::move(m));
}

inline std::vector<BYTE> EncodeAccelerators(const std::vector<Accelerator>& table)
{
    TemplateWriter w;
    w.Word(kAcceleratorTableVersion);
    w.Word(static_cast<WORD>(table.size()));
    for (const Accelerator& a : table)
        w.Word(a.fVirt), w.Word(a.key), w.Word(a.cmd);
    return w.Take();
}

inline std::optional<std::vector<Accelerator>> DecodeAccelerators(const BYTE* data, size_t size)
{
    TemplateReader r(data, size);
    std::vector<Accelerator> table;
    r.Version(kAcceleratorTableVersion);
    const WORD count = r.Word();
    for (WORD i = 0; i < count && r.Ok(); ++i) {
        Accelerator a;
        a.fVirt = r.Word(), a.key = r.Word(), a.cmd = r.Word();
        table.push_back(a);
    }
    return detail::Finished(r, std::move(table));
}

inline std::vector<BYTE> EncodeVersionInfo(const VersionInfo& v)
{
    TemplateWriter w;
    w.Word(kVersionInfoVersion);
    for (DWORD field : {v.fileVersionMS, v.fileVersionLS, v.productVersionMS, v.productVersionLS, v.fileFlagsMask,
                        v.fileFlags, v.fileOS, v.fileType, v.fileSubtype})
        w.Dword(field);
    detail::WriteVersionNodes(w, v.children);
    return w.Take();
}

inline std::optional<VersionInfo> DecodeVersionInfo(const BYTE* data, size_t size)
{
    TemplateReader r(data, size);
    VersionInfo v;
    r.Version(kVersionInfoVersion);
    for (DWORD* field : {&v.fileVersionMS, &v.fileVersionLS, &v.productVersionMS, &v.productVersionLS,
                         &v.fileFlagsMask, &v.fileFlags, &v.fileOS, &v.fileType, &v.fileSubtype})
        *field = r.Dword();
    detail::ReadVersionNodes(r, v.children, 0);
    return detail::Finished(r, std::move(v));
}

} // namespace vl::kernel
