// The font dialog: a face, a style, a size in points and, with CF_EFFECTS, strikeout,
// underline and a text colour, handed back as a LOGFONT.
#include "CommonDialog.h"

#include "gdi/Font.h"
#include "kernel/AsciiCase.h"

#include <algorithm>
#include <cstring>

using namespace vl;
using namespace vl::comdlg;

namespace {

// OnInit stores the colour as item data on the name's row in cmb4, so later code needs only the
// row number and not this table.
struct NamedColour {
    const char* name;
    COLORREF colour;
};

const NamedColour kColours[] = {
    {"Black", RGB(0, 0, 0)},       {"Maroon", RGB(128, 0, 0)},    {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},   {"Navy", RGB(0, 0, 128)},      {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},    {"Gray", RGB(128, 128, 128)},  {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},       {"Lime", RGB(0, 255, 0)},      {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},      {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)},
};

// The index is a small bit code: 1 adds italic and 2 adds bold, so 3 is "Bold Italic". OnInit
// builds the index that way and Chosen takes it apart, so the order must not change.
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
// Kept ascending, because OnInit copies it in this order and sorts m_sizes only when it has to
// insert a size.
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr const char* kSampleText = "AaBbYyZz";

// Rounds to the nearest whole number, for a not negative and b above zero. A height of 13 pixels
// at 96 dpi gives (936 + 48) / 96 = 10 points, and 10 points give (960 + 36) / 72 = 13 pixels
// again.
int RoundedDiv(int a, int b)
{
    return (a + b / 2) / b;
}

// Works on the caller's CHOOSEFONTA by reference. OnInit fills the combo boxes and keeps m_faces
// and m_sizes in step with their rows, so a row number is also a vector index. Chosen turns the
// controls back into a LOGFONTA, which ShowSample displays and Store copies out; of the methods
// here only Store writes to the caller's structure.
class FontDialog final : public CommonDialog {
public:
    explicit FontDialog(CHOOSEFONTA& cf) : m_cf(cf) {}

    BOOL Show()
    {
        // The field checks apply only to a structure of the expected size. Any other size goes on
        // into the request, which carries both the actual and the expected size.
        if (m_cf.lStructSize == sizeof(CHOOSEFONTA)) {
            if (!m_cf.lpLogFont) {
                SetExtendedError(CDERR_INITIALIZATION);
                return FALSE;
            }
            // CF_BOTH is a mask of the screen and printer bits, so one of the two is enough to
            // pass.
            if (!(m_cf.Flags & CF_BOTH)) {
                SetExtendedError(CFERR_NOFONTS);
                return FALSE;
            }
            // Equal limits are accepted and leave a single permitted size.
            if ((m_cf.Flags & CF_LIMITSIZE) && m_cf.nSizeMax < m_cf.nSizeMin) {
                SetExtendedError(CFERR_MAXLESSTHANMIN);
                return FALSE;
            }
        }
        DialogRequest r;
        r.structSize = m_cf.lStructSize;
        r.expectedSize = sizeof(CHOOSEFONTA);
        r.owner = m_cf.hwndOwner;
        r.useTemplate = m_cf.Flags & CF_ENABLETEMPLATE;
        r.instance = m_cf.hInstance;
        r.templateName = m_cf.lpTemplateName;
        r.useHook = m_cf.Flags & CF_ENABLEHOOK;
        r.hook = m_cf.lpfnHook;
        r.hookParam = reinterpret_cast<LPARAM>(&m_cf);
        r.showHelp = m_cf.Flags & CF_SHOWHELP;
        // Must come before Run, since OnInit, ShowSample and Store convert between pixels and
        // points with m_dpi.
        m_dpi = Dpi();
        const INT_PTR result = Run(r);
        // Deleted only after Run has returned, when stc5 no longer draws with it.
        if (m_sampleFont)
            DeleteObject(m_sampleFont);
        return result == IDOK;
    }

private:
    // Each caption with a mnemonic stands directly before its combo box, because Alt plus the
    // letter moves the focus to the next control that can take it.
    kernel::DialogTemplate DefaultTemplate() const override
    {
        kernel::DialogTemplate t = DialogFrame("Font", 252, 150);
        // There is no CBS_SORT here on purpose of the row numbers: rows stay in the order they
        // were added, which the lookups in m_faces, m_sizes and kStyles depend on.
        const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
        // Group boxes come last, under the controls they frame, so clicks reach those.
        t.items = {
            TemplateItem("Static", SS_LEFT, stc1, 6, 6, 90, 9, "&Font:"),
            TemplateItem("ComboBox", list, cmb1, 6, 16, 90, 76),
            TemplateItem("Static", SS_LEFT, stc2, 102, 6, 60, 9, "Font st&yle:"),
            TemplateItem("ComboBox", list, cmb2, 102, 16, 60, 60),
            TemplateItem("Static", SS_LEFT, stc3, 168, 6, 30, 9, "&Size:"),
            TemplateItem("ComboBox", list, cmb3, 168, 16, 30, 76),
            TemplateItem("Button", BS_AUTOCHECKBOX | WS_TABSTOP, chx1, 12, 52, 70, 10, "Stri&keout"),
            TemplateItem("Button", BS_AUTOCHECKBOX | WS_TABSTOP, chx2, 12, 64, 70, 10, "&Underline"),
            TemplateItem("Static", SS_LEFT, stc4, 12, 78, 70, 9, "&Color:"),
            TemplateItem("ComboBox", list, cmb4, 12, 88, 76, 76),
            TemplateItem("Static", SS_CENTER | SS_NOPREFIX, stc5, 108, 52, 84, 46, kSampleText),
            TemplateItem("Button", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, 204, 6, 42, 14, "OK"),
            TemplateItem("Button", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 204, 24, 42, 14, "Cancel"),
            TemplateItem("Button", BS_PUSHBUTTON | WS_TABSTOP, psh3, 204, 42, 42, 14, "&Apply"),
            TemplateItem("Button", BS_PUSHBUTTON | WS_TABSTOP, pshHelp, 204, 60, 42, 14, "&Help"),
            TemplateItem("Button", BS_GROUPBOX, grp1, 6, 40, 90, 64, "Effects"),
            TemplateItem("Button", BS_GROUPBOX, grp2, 102, 40, 96, 64, "Sample"),
        };
        return t;
    }

    // Vertical pixels per inch of the caller's device context, or of a temporary one that matches
    // the screen. The result is above zero, with 96 as the fallback, because OnInit divides by it.
    int Dpi() const
    {
        HDC dc = m_cf.hDC ? m_cf.hDC : CreateCompatibleDC(nullptr);
        const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
        // Only the temporary context is deleted; one handed in stays with the caller.
        if (!m_cf.hDC)
            DeleteDC(dc);
        return dpi > 0 ? dpi : 96;
    }

    LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return SendDlgItemMessageA(Dialog(), id, message, wParam, lParam);
    }
    LRESULT Add(int id, const char* text) const { return Send(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
    LRESULT Selection(int id) const { return Send(id, CB_GETCURSEL); }

    void OnInit() override
    {
        // m_faces keeps addresses that Chosen reads while the dialog is open, so the storage
        // behind ScreenFaces() has to outlive this loop.
        for (const gdi::ScreenFace& face : gdi::ScreenFaces()) {
            if (!(m_cf.Flags & CF_FIXEDPITCHONLY) || face.fixedPitch)
                m_faces.push_back(&face);
        }
        for (const gdi::ScreenFace* face : m_faces)
            Add(cmb1, face->name);
        for (const char* style : kStyles)
            Add(cmb2, style);
        for (int size : kSizes) {
            if (!(m_cf.Flags & CF_LIMITSIZE) || (size >= m_cf.nSizeMin && size <= m_cf.nSizeMax))
                m_sizes.push_back(size);
        }
        for (const NamedColour& c : kColours) {
            const LRESULT row = Add(cmb4, c.name);
            Send(cmb4, CB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(c.colour));
        }
        if (!(m_cf.Flags & CF_EFFECTS)) {
            // A caller's own template may lack some of these controls, hence the test of each
            // handle.
            for (int id : {grp1, chx1, chx2, stc4, cmb4})
                if (HWND item = Item(id))
                    ShowWindow(item, SW_HIDE);
        }
        if (HWND apply = Item(psh3); apply && !(m_cf.Flags & CF_APPLY))
            ShowWindow(apply, SW_HIDE);

        int points = 10;
        size_t face = 0, style = 0;
        if (m_cf.Flags & CF_INITTOLOGFONTSTRUCT) {
            const LOGFONTA& lf = *m_cf.lpLogFont;
            // The comparison ignores case, and a name that matches nothing leaves row 0 selected.
            for (size_t i = 0; i < m_faces.size(); ++i)
                if (kernel::EqualsIgnoringAsciiCase(m_faces[i]->name, lf.lfFaceName))
                    face = i;
            // Reduces the weight to bold or not: weight 700 with italic gives 2 + 1 = 3, "Bold
            // Italic", and weight 400 without italic gives 0, "Regular".
            style = (lf.lfWeight >= FW_SEMIBOLD ? 2 : 0) + (lf.lfItalic ? 1 : 0);
            // The sign of lfHeight is dropped before the conversion, so -16 at 96 dpi becomes
            // (1152 + 48) / 96 = 12 points. A height of 0 asks for a default, so points stays at
            // 10.
            if (lf.lfHeight)
                points = RoundedDiv(std::abs(static_cast<int>(lf.lfHeight)) * 72, m_dpi);
            CheckDlgButton(Dialog(), chx1, lf.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
            CheckDlgButton(Dialog(), chx2, lf.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
        }
        // The starting size needs a row of its own to be selected. A 15 missing from the list is
        // appended and sorted in between 14 and 16, before the rows of cmb3 are added.
        if (std::find(m_sizes.begin(), m_sizes.end(), points) == m_sizes.end()) {
            m_sizes.push_back(points);
            std::sort(m_sizes.begin(), m_sizes.end());
        }
        for (int size : m_sizes)
            Add(cmb3, std::to_string(size).c_str());
        Send(cmb1, CB_SETCURSEL, face);
        Send(cmb2, CB_SETCURSEL, style);
        Send(cmb3, CB_SETCURSEL, static_cast<WPARAM>(std::find(m_sizes.begin(), m_sizes.end(), points) - m_sizes.begin()));
        SelectColour(m_cf.rgbColors);
        ShowSample();
    }

    // Selects the row whose item data equals the colour. A colour outside kColours gets an extra
    // "Custom" row that carries it, so OK hands it back unchanged if the user leaves the selection
    // alone.
    void SelectColour(COLORREF colour)
    {
        const LRESULT count = Send(cmb4, CB_GETCOUNT);
        for (LRESULT i = 0; i < count; ++i) {
            if (static_cast<COLORREF>(Send(cmb4, CB_GETITEMDATA, static_cast<WPARAM>(i))) == colour) {
                Send(cmb4, CB_SETCURSEL, static_cast<WPARAM>(i));
                return;
            }
        }
        // The count is 0 when the dialog has no cmb4, and then there is nothing to add a row to.
        if (count > 0) {
            const LRESULT row = Add(cmb4, "Custom");
            Send(cmb4, CB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(colour));
            Send(cmb4, CB_SETCURSEL, static_cast<WPARAM>(row));
        }
    }

    void OnCommand(int id, int code, HWND) override
    {
        if (id == IDOK) {
            Store();
            End(IDOK);
        } else if (id == psh3) {
            // Apply stores the same results as OK but leaves the dialog open.
            Store();
        } else if ((id == cmb1 || id == cmb2 || id == cmb3) && code == CBN_SELCHANGE) {
            ShowSample();
        } else if (id == chx1 || id == chx2) {
            ShowSample();
        }
    }

    // Starts from the caller's LOGFONTA when it was given as input, so fields not set below, such
    // as the escapement, carry through. Otherwise they are zero.
    LOGFONTA Chosen() const
    {
        LOGFONTA lf{};
        if (m_cf.Flags & CF_INITTOLOGFONTSTRUCT)
            lf = *m_cf.lpLogFont;
        const LRESULT face = Selection(cmb1);
        // CB_GETCURSEL gives -1 for no selection, so the sign is tested before the cast to size_t.
        // With no face chosen, the name, character set and pitch keep their starting values.
        const gdi::ScreenFace* chosen = face >= 0 && static_cast<size_t>(face) < m_faces.size() ? m_faces[face] : nullptr;
        if (chosen) {
            lstrcpynA(lf.lfFaceName, chosen->name, LF_FACESIZE);
            lf.lfCharSet = kernel::EqualsIgnoringAsciiCase(chosen->name, "Terminal") ? OEM_CHARSET : ANSI_CHARSET;
            lf.lfPitchAndFamily = chosen->fixedPitch ? (FIXED_PITCH | FF_MODERN) : (VARIABLE_PITCH | FF_SWISS);
        }
        const LRESULT style = std::max<LRESULT>(Selection(cmb2), 0);
        // Only two weights come out: a semibold 600 taken in by OnInit as bold is returned as 700.
        lf.lfWeight = style >= 2 ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = (style & 1) ? 1 : 0;
        // A negative height asks for the character height without internal leading, which is how
        // point sizes are measured. 12 points at 96 dpi give (1152 + 36) / 72 = 16, so -16.
        lf.lfHeight = -RoundedDiv(Points() * m_dpi, 72);
        lf.lfWidth = 0;
        // Without CF_EFFECTS the check boxes are hidden, and both attributes are cleared whatever
        // the input held.
        const bool effects = m_cf.Flags & CF_EFFECTS;
        lf.lfStrikeOut = effects && IsDlgButtonChecked(Dialog(), chx1) ? 1 : 0;
        lf.lfUnderline = effects && IsDlgButtonChecked(Dialog(), chx2) ? 1 : 0;
        return lf;
    }

    int Points() const
    {
        const LRESULT size = Selection(cmb3);
        return size >= 0 && static_cast<size_t>(size) < m_sizes.size() ? m_sizes[size] : 10;
    }

    void ShowSample()
    {
        HWND sample = Item(stc5);
        if (!sample)
            return;
        const LOGFONTA lf = Chosen();
        HFONT font = CreateFontIndirectA(&lf);
        // The control gets the new font before the old one is deleted, because WM_SETFONT does not
        // pass ownership and the control would otherwise hold a dead handle.
        SendMessageA(sample, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        if (m_sampleFont)
            DeleteObject(m_sampleFont);
        m_sampleFont = font;
    }

    void Store()
    {
        const LOGFONTA lf = Chosen();
        *m_cf.lpLogFont = lf;
        // iPointSize counts tenths of a point, so 12 points are stored as 120.
        m_cf.iPointSize = Points() * 10;
        const LRESULT colour = Selection(cmb4);
        if ((m_cf.Flags & CF_EFFECTS) && colour >= 0)
            m_cf.rgbColors = static_cast<COLORREF>(Send(cmb4, CB_GETITEMDATA, static_cast<WPARAM>(colour)));
        m_cf.nFontType = static_cast<WORD>(SCREEN_FONTTYPE | (lf.lfWeight >= FW_BOLD ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                                           (lf.lfItalic ? ITALIC_FONTTYPE : 0));
        const LRESULT style = Selection(cmb2);
        // The caller's buffer must hold LF_FACESIZE characters, the limit given to the copy, which
        // includes the terminator.
        if ((m_cf.Flags & CF_USESTYLE) && m_cf.lpszStyle && style >= 0)
            lstrcpynA(m_cf.lpszStyle, kStyles[style], LF_FACESIZE);
    }

    CHOOSEFONTA& m_cf;
    int m_dpi = 96;
    std::vector<const gdi::ScreenFace*> m_faces;  // the rows of cmb1
    std::vector<int> m_sizes;                     // the rows of cmb3
    HFONT m_sampleFont = nullptr;                 // shown by stc5, deleted when the dialog ends
};

} // namespace

BOOL ChooseFontA(LPCHOOSEFONTA cf)
{
    if (!cf) {
        SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    // The dialog holds a reference to *cf, and both last for the whole modal call.
    FontDialog dialog(*cf);
    return dialog.Show();
}
