// The old-style open and save dialogs: a name, the files of the current directory that
// match the chosen type, the directory path with its subdirectories, and the drive.
#include "CommonDialog.h"
#include "DirectoryListing.h"

#include "kernel/AsciiCase.h"
#include "kernel/Wildcard.h"
#include "kernel/files.h"

#include <cstring>

using namespace vl;
using namespace vl::comdlg;

namespace {

struct Filter {
    std::string description;
    std::string patterns;
};

// The filter is a run of zero-terminated pairs, closed by an empty string. Text and *.txt are read
// by moving on 5 and then 6 characters; the loop stops at an empty description. Each description
// needs its pattern string after it, since both are read before the next test.
std::vector<Filter> ParseFilters(LPCSTR filter)
{
    std::vector<Filter> filters;
    while (filter && *filter) {
        Filter f;
        f.description = filter;
        filter += f.description.size() + 1;
        f.patterns = filter;
        filter += f.patterns.size() + 1;
        filters.push_back(std::move(f));
    }
    return filters;
}

bool HasInvalidCharacters(std::string_view name)
{
    return name.find_first_of("<>|\"") != std::string_view::npos;
}

// a.tar.gz gives gz; a name without a dot and one ending in a dot both give empty text.
std::string Extension(const std::string& name)
{
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// Works on the caller's structure by reference: OnInit fills the controls from it, the user's
// choices move m_dir and m_patternText, and Accept checks the typed name before Store writes the
// results back. Refresh rebuilds the lists from those two members, so it must follow a change to
// either.
class FileNameDialog final : public CommonDialog {
public:
    FileNameDialog(OPENFILENAMEA& ofn, bool save) : m_ofn(ofn), m_save(save) {}

    BOOL Show()
    {
        DialogRequest r;
        r.structSize = m_ofn.lStructSize;
        r.expectedSize = sizeof(OPENFILENAMEA);
        r.owner = m_ofn.hwndOwner;
        r.useTemplate = m_ofn.Flags & OFN_ENABLETEMPLATE;
        r.instance = m_ofn.hInstance;
        r.templateName = m_ofn.lpTemplateName;
        r.useHook = m_ofn.Flags & OFN_ENABLEHOOK;
        r.hook = m_ofn.lpfnHook;
        r.hookParam = reinterpret_cast<LPARAM>(&m_ofn);
        r.showHelp = m_ofn.Flags & OFN_SHOWHELP;
        // Checked before Run because OnInit and Store use the buffer. A wrong structure size takes
        // precedence, since the other fields cannot then be relied on.
        if (!m_ofn.lpstrFile || m_ofn.nMaxFile == 0) {
            SetExtendedError(m_ofn.lStructSize == sizeof(OPENFILENAMEA) ? CDERR_INITIALIZATION : CDERR_STRUCTSIZE);
            return FALSE;
        }
        const INT_PTR result = Run(r);
        // Store ends the dialog with IDCANCEL when the buffer is too small; the flag tells that
        // from a user's cancel, which leaves the error at 0.
        if (m_tooSmall)
            SetExtendedError(FNERR_BUFFERTOOSMALL);
        return result == IDOK;
    }

private:
    kernel::DialogTemplate DefaultTemplate() const override
    {
        kernel::DialogTemplate t = DialogFrame(m_save ? "Save As" : "Open", 264, 134);
        // LBS_SORT is left out: m_directoryRows is looked up by row number, so lst2 must keep the
        // order in which rows were added.
        const DWORD list = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
        t.items = {
            TemplateItem("Static", SS_LEFT, stc3, 6, 6, 90, 9, "File &name:"),
            TemplateItem("Edit", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, edt1, 6, 16, 90, 12),
            TemplateItem("ListBox", list, lst1, 6, 32, 90, 68),
            TemplateItem("Static", SS_LEFT, 0xFFFF, 104, 6, 92, 9, "&Directories:"),
            TemplateItem("Static", SS_LEFT | SS_NOPREFIX, stc1, 104, 18, 92, 9),
            TemplateItem("ListBox", list, lst2, 104, 32, 92, 68),
            TemplateItem("Static", SS_LEFT, stc2, 6, 104, 90, 9, "List files of &type:"),
            TemplateItem("ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, cmb1, 6, 114, 90, 60),
            TemplateItem("Static", SS_LEFT, stc4, 104, 104, 92, 9, "Dri&ves:"),
            TemplateItem("ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, cmb2, 104, 114, 92, 60),
            TemplateItem("Button", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, 208, 6, 50, 14, "OK"),
            TemplateItem("Button", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 208, 24, 50, 14, "Cancel"),
            TemplateItem("Button", BS_PUSHBUTTON | WS_TABSTOP, pshHelp, 208, 46, 50, 14, "&Help"),
            TemplateItem("Button", BS_AUTOCHECKBOX | WS_TABSTOP, chx1, 208, 68, 50, 12, "&Read only"),
        };
        return t;
    }

    void OnInit() override
    {
        if (m_ofn.lpstrTitle)
            SetWindowTextA(Dialog(), m_ofn.lpstrTitle);
        m_filters = ParseFilters(m_ofn.lpstrFilter);
        // nFilterIndex counts from 1: 2 selects m_filters[1]. 0 and numbers past the end select
        // the first filter.
        size_t index = m_ofn.nFilterIndex >= 1 ? m_ofn.nFilterIndex - 1 : 0;
        if (index >= m_filters.size())
            index = 0;
        for (const Filter& f : m_filters)
            SendDlgItemMessageA(Dialog(), cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
        SendDlgItemMessageA(Dialog(), cmb1, CB_SETCURSEL, index, 0);
        m_patternText = m_filters.empty() ? "*.*" : m_filters[index].patterns;

        char current[MAX_PATH] = {};
        GetCurrentDirectoryA(sizeof current, current);
        m_dir = FullPath(current, ".");
        if (m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir && IsDirectory(FullPath(m_dir, m_ofn.lpstrInitialDir)))
            m_dir = FullPath(m_dir, m_ofn.lpstrInitialDir);
        // The caller's buffer may have no terminator within nMaxFile, so the length is bounded.
        std::string name(m_ofn.lpstrFile, strnlen(m_ofn.lpstrFile, m_ofn.nMaxFile));
        if (name.find_first_of("\\:") != std::string::npos) {
            const std::string full = FullPath(m_dir, name);
            // A path in the name is split only when its directory exists; otherwise the text stays
            // in the edit field as given.
            if (IsDirectory(DirectoryOf(full))) {
                m_dir = DirectoryOf(full);
                name = NameOf(full);
            }
        }
        SetDlgItemTextA(Dialog(), edt1, name.empty() ? m_patternText.c_str() : name.c_str());

        if (HWND readOnly = Item(chx1)) {
            CheckDlgButton(Dialog(), chx1, (m_ofn.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
            if (m_ofn.Flags & OFN_HIDEREADONLY)
                ShowWindow(readOnly, SW_HIDE);
        }
        Refresh();
    }

    void OnCommand(int id, int code, HWND) override
    {
        switch (id) {
        case IDOK: Accept(); break;
        case lst1:
            if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
                // Accept reads the edit field, so the picked name has to be put there first.
                SetDlgItemTextA(Dialog(), edt1, SelectedText(lst1).c_str());
                if (code == LBN_DBLCLK)
                    Accept();
            }
            break;
        case lst2:
            if (code == LBN_DBLCLK)
                EnterSelectedDirectory();
            break;
        case cmb1:
            if (code == CBN_SELCHANGE) {
                const LRESULT sel = SendDlgItemMessageA(Dialog(), cmb1, CB_GETCURSEL, 0, 0);
                if (sel >= 0 && static_cast<size_t>(sel) < m_filters.size()) {
                    // A real name the user typed survives a change of type; an empty field or a
                    // pattern is replaced by the new one.
                    const std::string typed = ItemText(edt1);
                    m_patternText = m_filters[static_cast<size_t>(sel)].patterns;
                    if (typed.empty() || kernel::HasWildcard(typed))
                        SetDlgItemTextA(Dialog(), edt1, m_patternText.c_str());
                    Refresh();
                }
            }
            break;
        case cmb2:
            if (code == CBN_SELCHANGE)
                ChangeDirectory(SelectedText(cmb2, true) + "\\");
            break;
        default: break;
        }
    }

    // Reads a list box or a combo box through the matching set of messages. A negative answer
    // means no selection and gives empty text.
    std::string SelectedText(int id, bool combo = false) const
    {
        const UINT getSel = combo ? CB_GETCURSEL : LB_GETCURSEL;
        const UINT getLen = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
        const UINT getText = combo ? CB_GETLBTEXT : LB_GETTEXT;
        const LRESULT sel = SendDlgItemMessageA(Dialog(), id, getSel, 0, 0);
        if (sel < 0)
            return {};
        std::vector<char> text(static_cast<size_t>(SendDlgItemMessageA(Dialog(), id, getLen, sel, 0)) + 1);
        SendDlgItemMessageA(Dialog(), id, getText, sel, reinterpret_cast<LPARAM>(text.data()));
        return text.data();
    }

    void Refresh()
    {
        SetDlgItemTextA(Dialog(), stc1, m_dir.c_str());
        const Listing listing = ListDirectory(m_dir, SplitPatterns(m_patternText));
        SendDlgItemMessageA(Dialog(), lst1, LB_RESETCONTENT, 0, 0);
        for (const std::string& f : listing.files)
            SendDlgItemMessageA(Dialog(), lst1, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.c_str()));

        // The path from the root down to the current directory, then its subdirectories.
        m_directoryRows.clear();
        SendDlgItemMessageA(Dialog(), lst2, LB_RESETCONTENT, 0, 0);
        std::vector<std::string> ancestors;
        // DirectoryOf returns a drive root unchanged, so the length test is what ends the loop
        // there. C:\work\src yields C:\, C:\work and C:\work\src, shown as C:\, work and src, with
        // src selected at row 2.
        for (std::string d = m_dir; !d.empty(); d = d.size() > 3 ? DirectoryOf(d) : std::string())
            ancestors.insert(ancestors.begin(), d);
        for (const std::string& a : ancestors)
            AddDirectoryRow(a.size() <= 3 ? a : NameOf(a), a);
        for (const std::string& sub : listing.directories)
            AddDirectoryRow(sub, JoinPath(m_dir, sub));
        SendDlgItemMessageA(Dialog(), lst2, LB_SETCURSEL, ancestors.size() - 1, 0);

        SendDlgItemMessageA(Dialog(), cmb2, CB_RESETCONTENT, 0, 0);
        const std::string drive = kernel::AsciiLower(m_dir.substr(0, 2));
        SendDlgItemMessageA(Dialog(), cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drive.c_str()));
        SendDlgItemMessageA(Dialog(), cmb2, CB_SETCURSEL, 0, 0);
    }

    // List row and stored path are added together, and Refresh empties both, so row n stands for
    // m_directoryRows[n].
    void AddDirectoryRow(const std::string& text, const std::string& path)
    {
        SendDlgItemMessageA(Dialog(), lst2, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        m_directoryRows.push_back(path);
    }

    // A path that is no directory is ignored and the lists stay. The process's current directory
    // is not touched here; Accept may change it at the end.
    void ChangeDirectory(const std::string& path)
    {
        if (!IsDirectory(path))
            return;
        // The path may refer to an element of m_directoryRows, which Refresh clears, so it must
        // not be read after this line.
        m_dir = FullPath(path, ".");
        Refresh();
    }

    void EnterSelectedDirectory()
    {
        const LRESULT sel = SendDlgItemMessageA(Dialog(), lst2, LB_GETCURSEL, 0, 0);
        if (sel >= 0 && static_cast<size_t>(sel) < m_directoryRows.size() && m_directoryRows[sel] != m_dir)
            ChangeDirectory(m_directoryRows[static_cast<size_t>(sel)]);
    }

    // Sorts the typed text into four cases, in this order: empty enters the selected directory, a
    // wildcard becomes the new pattern, a directory is opened, and the rest is a file name to
    // check and return. Only the last can end the dialog; a refused name leaves it open.
    void Accept()
    {
        std::string typed = ItemText(edt1);
        while (!typed.empty() && typed.back() == ' ')
            typed.pop_back();
        while (!typed.empty() && typed.front() == ' ')
            typed.erase(typed.begin());
        if (typed.empty()) {
            EnterSelectedDirectory();
            return;
        }
        const std::string full = FullPath(m_dir, typed);
        if (kernel::HasWildcard(typed)) {
            // C:\logs\*.log moves to C:\logs and lists *.log, while plain *.log keeps the
            // directory. m_dir changes only once the directory is known to exist.
            if (typed.find_first_of("\\:") != std::string::npos) {
                if (!IsDirectory(DirectoryOf(full)))
                    return PathMissing(typed);
                m_dir = DirectoryOf(full);
            }
            m_patternText = NameOf(full);
            SetDlgItemTextA(Dialog(), edt1, m_patternText.c_str());
            Refresh();
            return;
        }
        if (IsDirectory(full)) {
            ChangeDirectory(full);
            SetDlgItemTextA(Dialog(), edt1, m_patternText.c_str());
            return;
        }
        std::string name = NameOf(full);
        if (name.empty() || HasInvalidCharacters(name)) {
            Warn(typed + "\nThe above file name is invalid.");
            return;
        }
        if (!IsDirectory(DirectoryOf(full))) {
            if (m_ofn.Flags & OFN_PATHMUSTEXIST)
                return PathMissing(typed);
        }
        std::string path = full;
        // With the default extension txt, notes becomes notes.txt, unless a file called just notes
        // exists. A name with a dot is left alone.
        if (name.find('.') == std::string::npos && m_ofn.lpstrDefExt && *m_ofn.lpstrDefExt && !IsFile(path))
            path += std::string(".") + m_ofn.lpstrDefExt;
        // Tested after the extension is added, so the questions below are about the path that is
        // returned.
        const bool exists = IsFile(path);
        if ((m_ofn.Flags & OFN_FILEMUSTEXIST) && !exists) {
            Warn(NameOf(path) + "\nFile not found.\nPlease verify the correct filename was given.");
            return;
        }
        if (m_save && exists && (m_ofn.Flags & OFN_OVERWRITEPROMPT) &&
            Warn(path + " already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return;
        if (!exists && (m_ofn.Flags & OFN_CREATEPROMPT) &&
            Warn(NameOf(path) + "\nThis file does not exist.\nCreate the file?", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // Results are stored before the hook is asked, so it can look at them in the structure. A
        // non-zero answer keeps the dialog open.
        if (!Store(path))
            return;
        static const UINT fileOk = RegisterWindowMessageA(FILEOKSTRINGA);
        if (CallHook(fileOk, 0, reinterpret_cast<LPARAM>(&m_ofn)))
            return;
        // Unless the caller forbids it, the process moves to the chosen file's directory, but only
        // after the hook has agreed.
        if (!(m_ofn.Flags & OFN_NOCHANGEDIR))
            SetCurrentDirectoryA(DirectoryOf(path).c_str());
        End(IDOK);
    }

    void PathMissing(const std::string& typed)
    {
        Warn(typed + "\nPath does not exist.\nPlease verify the correct path was given.");
    }

    // The results in the caller's structure; false (and the dialog ended) when the
    // caller's buffer cannot hold the path.
    bool Store(const std::string& path)
    {
        // The terminator counts too. When a path of 20 characters does not fit, the first two
        // bytes of the buffer receive 21, provided that it has two bytes.
        if (path.size() + 1 > m_ofn.nMaxFile) {
            if (m_ofn.nMaxFile >= sizeof(WORD)) {
                const WORD needed = static_cast<WORD>(path.size() + 1);
                std::memcpy(m_ofn.lpstrFile, &needed, sizeof needed);
            }
            m_tooSmall = true;
            End(IDCANCEL);
            return false;
        }
        std::memcpy(m_ofn.lpstrFile, path.c_str(), path.size() + 1);
        const std::string name = NameOf(path);
        // For C:\work\a.txt, 13 characters long, the name starts at 13 - 5 = 8 and the extension
        // at 13 - 3 = 10. Without a dot the extension offset points at the terminator.
        m_ofn.nFileOffset = static_cast<WORD>(path.size() - name.size());
        const std::string extension = Extension(name);
        m_ofn.nFileExtension = static_cast<WORD>(name.find('.') == std::string::npos ? path.size()
                                                                                       : path.size() - extension.size());
        if (m_ofn.lpstrFileTitle && m_ofn.nMaxFileTitle > 0)
            lstrcpynA(m_ofn.lpstrFileTitle, name.c_str(), static_cast<int>(m_ofn.nMaxFileTitle));
        const LRESULT filter = SendDlgItemMessageA(Dialog(), cmb1, CB_GETCURSEL, 0, 0);
        // Back to counting from 1; without filters the caller's number is kept.
        if (filter >= 0 && !m_filters.empty())
            m_ofn.nFilterIndex = static_cast<DWORD>(filter + 1);
        // A hidden or absent box leaves OFN_READONLY as the caller passed it.
        if (HWND readOnly = Item(chx1); readOnly && IsWindowVisible(readOnly)) {
            if (IsDlgButtonChecked(Dialog(), chx1))
                m_ofn.Flags |= OFN_READONLY;
            else
                m_ofn.Flags &= ~static_cast<DWORD>(OFN_READONLY);
        }
        // TXT matches txt. With no default extension given the flag is cleared.
        const bool different = m_ofn.lpstrDefExt && *m_ofn.lpstrDefExt &&
                               !kernel::EqualsIgnoringAsciiCase(extension, m_ofn.lpstrDefExt);
        m_ofn.Flags = different ? (m_ofn.Flags | OFN_EXTENSIONDIFFERENT) : (m_ofn.Flags & ~static_cast<DWORD>(OFN_EXTENSIONDIFFERENT));
        return true;
    }

    OPENFILENAMEA& m_ofn;
    bool m_save;
    bool m_tooSmall = false;
    std::vector<Filter> m_filters;
    std::string m_patternText;  // the patterns listed now, "*.txt;*.log"
    // Full path without a trailing backslash, except at a drive root; Refresh relies on this when
    // it walks up.
    std::string m_dir;
    std::vector<std::string> m_directoryRows;  // the directory each row of lst2 stands for
};

BOOL RunFileDialog(LPOPENFILENAMEA ofn, bool save)
{
    if (!ofn) {
        SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    FileNameDialog dialog(*ofn, save);
    return dialog.Show();
}

} // namespace

// FALSE means cancel or failure alike; CommDlgExtendedError tells them apart, with 0 for a cancel.
BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn)
{
    return RunFileDialog(ofn, false);
}

BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn)
{
    return RunFileDialog(ofn, true);
}
