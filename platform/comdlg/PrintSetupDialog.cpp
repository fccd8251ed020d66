// Print set-up: the default or a chosen printer of WIN.INI and the page orientation,
// handed in and out as DEVMODE and DEVNAMES blocks.
#include "CommonDialog.h"

#include "gdi/Printers.h"
#include "kernel/AsciiCase.h"
#include "kernel/globalmem.h"

#include <cstring>
#include <optional>

using namespace vl;
using namespace vl::comdlg;
using vl::gdi::PrinterEntry;

namespace {

// What a DEVNAMES or DEVMODE block handed in names, if anything.
std::optional<std::string> HandedInDevice(const PRINTDLGA& pd, short* orientation)
{
    // The name is copied into a string because the global blocks are unlocked before the function
    // returns.
    std::optional<std::string> device;
    if (pd.hDevMode) {
        if (const auto* mode = static_cast<const DEVMODEA*>(GlobalLock(pd.hDevMode))) {
            // A block smaller than DEVMODEA is ignored, since the fields read below could lie past
            // its end.
            if (GlobalSize(pd.hDevMode) >= sizeof(DEVMODEA)) {
                // A name that fills the whole array may have no terminator, so the length is
                // capped at CCHDEVICENAME.
                device = std::string(reinterpret_cast<const char*>(mode->dmDeviceName),
                                     strnlen(reinterpret_cast<const char*>(mode->dmDeviceName), CCHDEVICENAME));
                // The caller's orientation stays as it was unless the block marks the field as
                // set.
                if (mode->dmFields & DM_ORIENTATION)
                    *orientation = mode->dmOrientation;
            }
            GlobalUnlock(pd.hDevMode);
        }
    }
    // Read second, so a device named in DEVNAMES replaces the one from DEVMODE, while the
    // orientation from DEVMODE still stands.
    if (pd.hDevNames) {
        const SIZE_T size = GlobalSize(pd.hDevNames);
        if (const auto* block = static_cast<const char*>(GlobalLock(pd.hDevNames))) {
            DEVNAMES names{};
            if (size >= sizeof names) {
                std::memcpy(&names, block, sizeof names);
                // The offset comes from the caller, so it must fall inside the block, and the
                // search for the terminator stops at the block's end.
                if (names.wDeviceOffset < size)
                    device = std::string(block + names.wDeviceOffset, strnlen(block + names.wDeviceOffset, size - names.wDeviceOffset));
            }
            GlobalUnlock(pd.hDevNames);
        }
    }
    return device;
}

// Copies the data into a new movable global block, the kind that DEVMODE and DEVNAMES handles
// refer to. The handle belongs to the caller; on failure the result is null and nothing stays
// allocated.
HGLOBAL MakeBlock(const void* data, size_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (void* p = block ? GlobalLock(block) : nullptr) {
        std::memcpy(p, data, size);
        GlobalUnlock(block);
        return block;
    }
    if (block)
        GlobalFree(block);
    return nullptr;
}

// Replaces the caller's blocks with ones for `printer`; false when memory runs out.
bool HandOut(PRINTDLGA& pd, const PrinterEntry& printer, short orientation, bool isDefault)
{
    // Begins with the caller's DEVMODE if it is large enough, so settings not touched below
    // survive a change of printer. Otherwise it begins zeroed.
    DEVMODEA mode{};
    if (pd.hDevMode && GlobalSize(pd.hDevMode) >= sizeof mode) {
        if (const void* old = GlobalLock(pd.hDevMode)) {
            std::memcpy(&mode, old, sizeof mode);
            GlobalUnlock(pd.hDevMode);
        }
    }
    // Clearing the array first removes the rest of a longer old name and supplies the terminator,
    // as at most CCHDEVICENAME - 1 characters are copied.
    std::memset(mode.dmDeviceName, 0, sizeof mode.dmDeviceName);
    std::memcpy(mode.dmDeviceName, printer.device.data(), std::min<size_t>(printer.device.size(), CCHDEVICENAME - 1));
    mode.dmSpecVersion = DM_SPECVERSION;
    mode.dmSize = sizeof mode;
    // Only the fixed structure is copied, so any driver data that followed it in the old block is
    // left out and must not be announced.
    mode.dmDriverExtra = 0;
    // The bits are added to those already set, so fields the caller had marked as valid stay
    // marked.
    mode.dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
    mode.dmOrientation = orientation;
    if (!mode.dmPaperSize)
        mode.dmPaperSize = DMPAPER_LETTER;
    if (mode.dmCopies < 1)
        mode.dmCopies = 1;

    // The strings follow the header, and each offset is the length reached before its string is
    // added. With an 8-byte header, driver "PSCRIPT" starts at 8, device "Draft" at 16 and port
    // "LPT1:" at 22, for 28 bytes in all. The finished header then overwrites the zeros at the
    // front.
    std::string names(sizeof(DEVNAMES), '\0');
    DEVNAMES header{};
    header.wDriverOffset = static_cast<WORD>(names.size());
    names += printer.driver + '\0';
    header.wDeviceOffset = static_cast<WORD>(names.size());
    names += printer.device + '\0';
    header.wOutputOffset = static_cast<WORD>(names.size());
    names += printer.port + '\0';
    header.wDefault = isDefault ? DN_DEFAULTPRN : 0;
    std::memcpy(names.data(), &header, sizeof header);

    // Both blocks are made before the old ones are freed, so running out of memory leaves the
    // caller's handles valid and unchanged.
    HGLOBAL newMode = MakeBlock(&mode, sizeof mode);
    HGLOBAL newNames = MakeBlock(names.data(), names.size());
    if (!newMode || !newNames) {
        GlobalFree(newMode);
        GlobalFree(newNames);
        return false;
    }
    // From here the old handles are dead, and the caller has to use the ones now in pd.
    if (pd.hDevMode)
        GlobalFree(pd.hDevMode);
    if (pd.hDevNames)
        GlobalFree(pd.hDevNames);
    pd.hDevMode = newMode;
    pd.hDevNames = newNames;
    // The device context is made from the final mode, so it has the chosen orientation. It passes
    // to the caller, who has to delete it.
    if (pd.Flags & (PD_RETURNDC | PD_RETURNIC))
        pd.hDC = CreateDCA(printer.driver.c_str(), printer.device.c_str(), printer.port.c_str(), &mode);
    return true;
}

std::string Describe(const PrinterEntry& p)
{
    return p.device + " on " + p.port;
}

// OnInit selects a printer and an orientation from the caller's blocks, and OK passes the user's
// choice to HandOut, which replaces those blocks. m_printers matches the rows of cmb1 by index. An
// empty m_default means there is no default printer, and the default button is then disabled.
class PrintSetupDialog final : public CommonDialog {
public:
    PrintSetupDialog(PRINTDLGA& pd, std::vector<PrinterEntry> printers, std::optional<PrinterEntry> fallback)
        : m_pd(pd), m_printers(std::move(printers)), m_default(std::move(fallback))
    {
    }

    BOOL Show()
    {
        DialogRequest r;
        r.structSize = m_pd.lStructSize;
        r.expectedSize = sizeof(PRINTDLGA);
        r.owner = m_pd.hwndOwner;
        r.useTemplate = m_pd.Flags & PD_ENABLESETUPTEMPLATE;
        r.instance = m_pd.hInstance;
        r.templateName = m_pd.lpSetupTemplateName;
        r.useHook = m_pd.Flags & PD_ENABLESETUPHOOK;
        r.hook = m_pd.lpfnSetupHook;
        r.hookParam = reinterpret_cast<LPARAM>(&m_pd);
        r.showHelp = m_pd.Flags & PD_SHOWHELP;
        const INT_PTR result = Run(r);
        // The dialog closes with IDOK even when HandOut fails, so the failure is turned into an
        // error code here, after Run.
        if (result == IDOK && m_outOfMemory) {
            SetExtendedError(CDERR_MEMALLOCFAILURE);
            return FALSE;
        }
        return result == IDOK;
    }

private:
    // WS_GROUP on rad3 and rad1 starts a new group, which keeps the printer choice and the
    // orientation from unchecking each other. On cmb1 it ends the printer buttons' group.
    kernel::DialogTemplate DefaultTemplate() const override
    {
        kernel::DialogTemplate t = DialogFrame("Print Setup", 240, 118);
        // Group boxes come last, under the controls they frame, so clicks reach those.
        t.items = {
            TemplateItem("Button", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, rad3, 12, 16, 160, 10, "&Default printer"),
            TemplateItem("Static", SS_LEFT | SS_NOPREFIX, stc1, 24, 27, 150, 9),
            TemplateItem("Button", BS_AUTORADIOBUTTON, rad4, 12, 38, 160, 10, "Specific &printer:"),
            TemplateItem("ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, cmb1, 24, 49, 150, 60),
            TemplateItem("Button", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, rad1, 12, 80, 80, 10, "Po&rtrait"),
            TemplateItem("Button", BS_AUTORADIOBUTTON, rad2, 12, 92, 80, 10, "&Landscape"),
            TemplateItem("Button", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, 188, 6, 46, 14, "OK"),
            TemplateItem("Button", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 188, 24, 46, 14, "Cancel"),
            TemplateItem("Button", BS_PUSHBUTTON | WS_TABSTOP, pshHelp, 188, 42, 46, 14, "&Help"),
            TemplateItem("Button", BS_GROUPBOX, grp1, 6, 4, 176, 60, "Printer"),
            TemplateItem("Button", BS_GROUPBOX, grp2, 6, 68, 176, 42, "Orientation"),
        };
        return t;
    }

    void OnInit() override
    {
        // Portrait holds unless the caller's DEVMODE sets an orientation.
        short orientation = DMORIENT_PORTRAIT;
        const std::optional<std::string> device = HandedInDevice(m_pd, &orientation);
        size_t chosen = 0;
        bool specific = false;
        for (size_t i = 0; i < m_printers.size(); ++i) {
            SendDlgItemMessageA(Dialog(), cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Describe(m_printers[i]).c_str()));
            if (device && kernel::EqualsIgnoringAsciiCase(*device, m_printers[i].device)) {
                chosen = i;
                // A handed-in device that is also the default selects the default button; a
                // different one, or a missing default, selects the specific button.
                specific = !m_default || m_printers[i].device != m_default->device;
            } else if (!device && m_default && m_printers[i].device == m_default->device) {
                chosen = i;
            }
        }
        // Setting the selection from code sends no CBN_SELCHANGE, so this does not trigger the
        // switch to rad4 in OnCommand.
        SendDlgItemMessageA(Dialog(), cmb1, CB_SETCURSEL, chosen, 0);
        if (!m_default) {
            specific = true;
            EnableWindow(Item(rad3), FALSE);
        }
        // The temporary string lives until the end of this statement, so its c_str() has to be
        // used inside the call.
        SetDlgItemTextA(Dialog(), stc1, m_default ? ("(currently " + Describe(*m_default) + ")").c_str() : "(none)");
        CheckRadioButton(Dialog(), rad3, rad4, specific ? rad4 : rad3);
        CheckRadioButton(Dialog(), rad1, rad2, orientation == DMORIENT_LANDSCAPE ? rad2 : rad1);
    }

    void OnCommand(int id, int code, HWND) override
    {
        // Picking from the list implies a specific printer, so the user need not press the button
        // as well.
        if (id == cmb1 && code == CBN_SELCHANGE) {
            CheckRadioButton(Dialog(), rad3, rad4, rad4);
        } else if (id == IDOK) {
            const bool useDefault = m_default && IsDlgButtonChecked(Dialog(), rad3);
            const LRESULT sel = SendDlgItemMessageA(Dialog(), cmb1, CB_GETCURSEL, 0, 0);
            // The default is used when its button is checked or when the list gives no usable row;
            // otherwise the row number indexes m_printers.
            const PrinterEntry& printer =
                useDefault || sel < 0 || static_cast<size_t>(sel) >= m_printers.size() ? *m_default : m_printers[sel];
            const short orientation = IsDlgButtonChecked(Dialog(), rad2) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
            // A printer picked from the list that equals the default is still marked as the
            // default in DEVNAMES.
            m_outOfMemory = !HandOut(m_pd, printer, orientation, m_default && printer == *m_default);
            End(IDOK);
        }
    }

    PRINTDLGA& m_pd;
    std::vector<PrinterEntry> m_printers;
    std::optional<PrinterEntry> m_default;
    // Set by OnCommand and read by Show once the dialog has closed.
    bool m_outOfMemory = false;
};

} // namespace

BOOL PrintDlgA(LPPRINTDLGA pd)
{
    if (!pd) {
        SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    // Checked before other fields are read, because their positions depend on the structure's
    // size.
    if (pd->lStructSize != sizeof(PRINTDLGA)) {
        SetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    std::vector<PrinterEntry> printers = gdi::ConfiguredPrinters();
    std::optional<PrinterEntry> fallback = gdi::DefaultPrinter();
    // The default is replaced by what the lookup of its device name returns, and an empty result
    // counts below as having no default.
    if (fallback)
        fallback = gdi::FindPrinter(fallback->device);
    // Answers without showing a dialog, and comes before the PD_PRINTSETUP test, so that flag is
    // not needed here. Both handles must be null on entry, since this request only hands blocks
    // out.
    if (pd->Flags & PD_RETURNDEFAULT) {
        if (pd->hDevMode || pd->hDevNames) {
            SetExtendedError(PDERR_RETDEFFAILURE);
            return FALSE;
        }
        if (!fallback) {
            SetExtendedError(PDERR_NODEFAULTPRN);
            return FALSE;
        }
        if (!HandOut(*pd, *fallback, DMORIENT_PORTRAIT, true)) {
            SetExtendedError(CDERR_MEMALLOCFAILURE);
            return FALSE;
        }
        // Clears an error left by an earlier call, so that success reads as 0.
        SetExtendedError(0);
        return TRUE;
    }
    // The set-up dialog is the only one offered, so a request without this flag fails.
    if (!(pd->Flags & PD_PRINTSETUP)) {
        SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    // The dialog needs at least one printer: without a default, OnInit selects row 0 and OK reads
    // that row. The test must precede the move of the vector below.
    if (printers.empty()) {
        SetExtendedError(PDERR_NODEVICES);
        return FALSE;
    }
    PrintSetupDialog dialog(*pd, std::move(printers), std::move(fallback));
    return dialog.Show();
}
