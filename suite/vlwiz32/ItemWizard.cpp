/*
 * Runs a two-page dialog that asks for a name and up to two settings and creates one item file
 * from them. RunItemWizard passes a Wizard on its stack to the dialog procedure, which forwards
 * button clicks to Command. Command switches pages with Show and, on OK, runs CheckName,
 * CheckFields and Create in that order. A refused text brings the user back to its page and edit.
 * The typed values live only in the dialog's controls and are read from there whenever needed.
 */
#include "ItemWizard.h"

#include "WizardIds.h"
#include "WizardText.h"
#include "kernel/LittleEndian.h"
#include "user/user.h"
#include "vlio/ItemFile.h"
#include "vlio/ItemNames.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace vlwiz {

namespace {

enum class Page { Name, Settings };

constexpr int kNameControls[] = {IDC_WIZ_NAME_LABEL, IDC_WIZ_NAME};

// A typed text as a message shows it: control characters would garble the box.
std::string Shown(std::string text)
{
    // "a", tab, "b" is shown as "a?b". Without the unsigned cast, bytes from 0x80 up would count
    // as negative where char is signed and be replaced too.
    std::replace_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
    return text;
}

// The client of one wizard run, unregistered on every path out.
class Connection {
public:
    Connection(const ItemFamily& family, LPCSTR directory)
        : m_family(family), m_client(family.RegisterClient(directory, 0))
    {
    }
    ~Connection()
    {
        if (m_client)
            m_family.UnregisterClient(m_client);
    }
    // A copy would unregister the same client a second time.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    DWORD client() const { return m_client; }

private:
    const ItemFamily& m_family;
    DWORD m_client;
};

// State of one wizard run. It keeps a reference to the kind and the caller's pointers, so all of
// them must outlive the dialog; m_dialog is set by Init, which has to run before the other methods
// that use controls.
class Wizard {
public:
    Wizard(const ItemWizardKind& kind, tagRECINFO* info, LPCSTR directory)
        : m_kind(kind), m_info(info), m_directory(directory)
    {
    }

    void Init(HWND dialog);
    // The dialog's result when the command ends it, else -1.
    INT_PTR Command(int id);

private:
    // The settings page's fields with their edits and labels.
    struct PlacedField {
        // Null when the kind lacks this field; the loops over Fields() skip such an entry.
        // Otherwise it points into m_kind.
        const ItemField* field;
        int control;
        int label;
        UINT labelText;
    };
    std::array<PlacedField, 2> Fields() const
    {
        return {{{m_kind.first ? &*m_kind.first : nullptr, IDC_WIZ_FIELD1, IDC_WIZ_FIELD1_LABEL, IDS_WIZ_FIELD1},
                 {m_kind.second ? &*m_kind.second : nullptr, IDC_WIZ_FIELD2, IDC_WIZ_FIELD2_LABEL, IDS_WIZ_FIELD2}}};
    }
    std::string Caption() const { return Text(m_kind.texts + IDS_WIZ_CAPTION); }
    // The extension counts against the display name limit, so ".vbh" leaves four characters fewer
    // for the typed name.
    size_t MaxName() const { return vlio::kMaxDisplayName - std::strlen(m_kind.family.extension); }
    std::string Typed(int control) const;
    void Show(Page page);
    bool Refuse(Page page, int control, const std::string& text);
    bool CheckName();
    bool CheckFields();
    bool Create();
    bool RefuseCreation(DWORD error, const std::string& name);
    void Store(std::vector<BYTE>& record) const;

    const ItemWizardKind& m_kind;
    tagRECINFO* m_info;
    LPCSTR m_directory;
    HWND m_dialog = nullptr;
    Page m_page = Page::Name;
};

void Wizard::Init(HWND dialog)
{
    m_dialog = dialog;
    SetWindowTextA(dialog, Caption().c_str());
    SendDlgItemMessageA(dialog, IDC_WIZ_NAME, EM_LIMITTEXT, MaxName(), 0);
    for (const auto& [field, control, label, labelText] : Fields()) {
        if (!field)
            continue;
        SetDlgItemTextA(dialog, label, Text(m_kind.texts + labelText).c_str());
        if (field->type == ItemField::Type::Number) {
            SetDlgItemInt(dialog, control, field->initial, FALSE);
            // Limits the number of digits, not the value: a maximum of 120 allows three
            // characters, so 999 can be typed and is refused later by CheckFields.
            SendDlgItemMessageA(dialog, control, EM_LIMITTEXT, std::to_string(field->maximum).size(), 0);
        } else {
            // One byte of the field is kept for the terminating zero.
            SendDlgItemMessageA(dialog, control, EM_LIMITTEXT, field->size - 1, 0);
        }
    }
    Show(Page::Name);
}

std::string Wizard::Typed(int control) const
{
    HWND edit = GetDlgItem(m_dialog, control);
    // GetWindowTextA also writes a terminator, hence the extra byte; the resize below cuts the
    // string to the count really copied. Negative results are treated as zero.
    std::string text(static_cast<size_t>(std::max(GetWindowTextLengthA(edit), 0)) + 1, '\0');
    text.resize(static_cast<size_t>(std::max(GetWindowTextA(edit, text.data(), static_cast<int>(text.size())), 0)));
    return text;
}

void Wizard::Show(Page page)
{
    m_page = page;
    const bool settings = page == Page::Settings;
    for (int control : kNameControls)
        ShowWindow(GetDlgItem(m_dialog, control), settings ? SW_HIDE : SW_SHOW);
    // A setting is shown only on the settings page and only if the kind has it; otherwise its
    // label and edit stay hidden.
    const bool first = settings && m_kind.first, second = settings && m_kind.second;
    for (int control : {IDC_WIZ_FIELD1_LABEL, IDC_WIZ_FIELD1})
        ShowWindow(GetDlgItem(m_dialog, control), first ? SW_SHOW : SW_HIDE);
    for (int control : {IDC_WIZ_FIELD2_LABEL, IDC_WIZ_FIELD2})
        ShowWindow(GetDlgItem(m_dialog, control), second ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(m_dialog, IDC_WIZ_OPEN_NOW), settings ? SW_SHOW : SW_HIDE);
    SetDlgItemTextA(m_dialog, IDC_WIZ_INTRO,
                    Text(m_kind.texts + (settings ? IDS_WIZ_SETTINGS_INTRO : IDS_WIZ_NAME_INTRO)).c_str());

    EnableWindow(GetDlgItem(m_dialog, IDC_WIZ_BACK), settings);
    EnableWindow(GetDlgItem(m_dialog, IDC_WIZ_NEXT), !settings);
    EnableWindow(GetDlgItem(m_dialog, IDOK), settings);
    // Enter follows the page: it presses Next on the name page and OK on the settings page.
    SendMessageA(m_dialog, DM_SETDEFID, settings ? IDOK : IDC_WIZ_NEXT, 0);
    // Focus goes to the first input of the page. A kind without a first field starts on the check
    // box, even if it has a second field.
    const int focus = !settings ? IDC_WIZ_NAME : first ? IDC_WIZ_FIELD1 : IDC_WIZ_OPEN_NOW;
    SetFocus(GetDlgItem(m_dialog, focus));
}

// Says why the typed text cannot be taken and puts the user back on it.
bool Wizard::Refuse(Page page, int control, const std::string& text)
{
    Warn(m_dialog, Caption(), text);
    // Show sets the page's usual focus, so the refused control must be focused after it, not
    // before.
    Show(page);
    SetFocus(GetDlgItem(m_dialog, control));
    SendDlgItemMessageA(m_dialog, control, EM_SETSEL, 0, -1);
    // The constant result lets a check refuse and report failure in one return statement.
    return false;
}

bool Wizard::CheckName()
{
    const std::string name = Typed(IDC_WIZ_NAME);
    // The qualification is needed: inside this class a bare CheckName would name the member
    // itself. The limit is the one given to the edit in Init.
    switch (vlio::CheckName(name, MaxName())) {
    case 0:
        return true;
    case ERROR_FILENAME_EXCED_RANGE:
        return Refuse(Page::Name, IDC_WIZ_NAME, Format(IDS_WIZ_LONG_NAME, static_cast<unsigned>(MaxName())));
    default:
        return Refuse(Page::Name, IDC_WIZ_NAME, Format(IDS_WIZ_BAD_NAME, Shown(name).c_str()));
    }
}

bool Wizard::CheckFields()
{
    for (const auto& [field, control, label, labelText] : Fields()) {
        if (!field)
            continue;
        if (field->type == ItemField::Type::Number) {
            BOOL ok = FALSE;
            const UINT value = GetDlgItemInt(m_dialog, control, &ok, FALSE);
            // The conversion fails for an empty edit, for non-digits and for overflow. With a
            // range of 5 to 120, an empty edit, 4 and 121 all end here.
            if (!ok || value < field->minimum || value > field->maximum)
                return Refuse(Page::Settings, control,
                              Format(IDS_WIZ_BAD_NUMBER, unsigned{field->minimum}, unsigned{field->maximum}));
        } else if (field->required && Typed(control).empty()) {
            return Refuse(Page::Settings, control, Text(IDS_WIZ_LOGIN_REQUIRED));
        }
    }
    return true;
}

// Writes the typed settings over the record and leaves its other bytes alone. It does no range
// check itself and relies on CheckFields having passed, as the WORD cast would cut a larger
// number.
void Wizard::Store(std::vector<BYTE>& record) const
{
    for (const auto& [field, control, label, labelText] : Fields()) {
        if (!field)
            continue;
        if (field->type == ItemField::Type::Number) {
            SetWord(record.data(), field->offset, static_cast<WORD>(GetDlgItemInt(m_dialog, control, nullptr, FALSE)));
            continue;
        }
        const std::string text = Typed(control);
        BYTE* target = record.data() + field->offset;
        // Clearing the whole field first removes the old text and supplies the terminator: a
        // 129-byte field takes at most 128 characters and keeps its last byte zero.
        std::memset(target, 0, field->size);
        std::memcpy(target, text.data(), std::min(text.size(), field->size - 1));
    }
}

// Errors that another name can cure lead back to the name edit. Others are reported with their
// code and leave the current page as it is, so the user can try again or cancel.
bool Wizard::RefuseCreation(DWORD error, const std::string& name)
{
    switch (error) {
    case ERROR_FILE_EXISTS:
        return Refuse(Page::Name, IDC_WIZ_NAME, Format(IDS_WIZ_NAME_TAKEN, Shown(name).c_str()));
    case VLIO_ERROR_BAD_NAME:
        return Refuse(Page::Name, IDC_WIZ_NAME, Format(IDS_WIZ_BAD_NAME, Shown(name).c_str()));
    default:
        Warn(m_dialog, Caption(), Format(IDS_WIZ_NOT_CREATED, static_cast<unsigned>(error)));
        return false;
    }
}

// Makes the item file, or nothing: a file that cannot be written whole is deleted again.
bool Wizard::Create()
{
    const ItemFamily& family = m_kind.family;
    // Declared first so that the client is unregistered after everything below, on each return.
    const Connection connection(family, m_directory);
    const DWORD client = connection.client();
    // Without a client there is no client error to ask for, so the thread's last error gives the
    // reason.
    if (!client)
        return RefuseCreation(GetLastError(), {});
    // Kinds that supply this test refuse a first field already in use. It runs before the file
    // exists, so a refusal leaves nothing to undo.
    if (m_kind.firstTaken) {
        const std::string text = Typed(IDC_WIZ_FIELD1);
        if (m_kind.firstTaken(client, text))
            return Refuse(Page::Settings, IDC_WIZ_FIELD1, Format(IDS_WIZ_LOGIN_TAKEN, Shown(text).c_str()));
    }
    const std::string name = Typed(IDC_WIZ_NAME);
    // The editing hold keeps other clients from renaming, deleting or opening the item for editing
    // until its record is written.
    const int handle = family.CreateFile(client, name.c_str(), VLIO_HOLD_FOR_EDIT, nullptr);
    if (handle == -1)
        return RefuseCreation(family.GetLastError(client), name);

    // Zeroed so that an empty file name below means GetRecInfo failed.
    tagRECINFO made{};
    std::vector<BYTE> record(family.recordSize);
    // The new file's own record is read and then modified, so values the wizard does not ask for
    // survive the write.
    bool written = family.GetRecInfo(client, handle, &made) && family.ReadFile(client, handle, 0, nullptr, record.data());
    if (written) {
        Store(record);
        written = family.WriteFile(client, handle, 0, nullptr, record.data());
    }
    // Fetched before CloseFile and DeleteFile, whose own results could replace the reason for the
    // failure.
    const DWORD error = written ? 0 : family.GetLastError(client);
    // The file must be closed before the deletion below, because DeleteFile is refused while the
    // hold lasts.
    family.CloseFile(client, handle);
    if (!written) {
        if (made.szFileName[0])
            family.DeleteFile(client, made.szFileName, 0, nullptr);
        return RefuseCreation(error, name);
    }
    *m_info = made;
    // The caller's info is filled only on this path, so a failed attempt leaves it untouched.
    return true;
}

// Returns -1 to keep the dialog open, 0 for cancel, 1 for a created item and 2 for a created item
// that should be opened at once.
INT_PTR Wizard::Command(int id)
{
    switch (id) {
    case IDC_WIZ_NEXT:
        if (m_page == Page::Name && CheckName())
            Show(Page::Settings);
        return -1;
    case IDC_WIZ_BACK:
        if (m_page == Page::Settings)
            Show(Page::Name);
        return -1;
    case IDOK:
        // Enter on the name page goes on to the settings.
        if (m_page == Page::Name)
            return Command(IDC_WIZ_NEXT);
        // The name is checked again before creation. The chain stops at the first refusal, so the
        // user sees one message at a time and no file is made from bad input.
        if (CheckName() && CheckFields() && Create())
            return IsDlgButtonChecked(m_dialog, IDC_WIZ_OPEN_NOW) == BST_CHECKED ? 2 : 1;
        return -1;
    case IDCANCEL:
        return 0;
    }
    return -1;
}

INT_PTR CALLBACK WizardProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* wizard = reinterpret_cast<Wizard*>(lParam);
        // Stored before Init runs, because later messages find the wizard only through this slot.
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        wizard->Init(dialog);
        return FALSE;  // the focus is set
    }
    auto* wizard = reinterpret_cast<Wizard*>(GetWindowLongPtrA(dialog, DWLP_USER));
    // Messages that arrive before WM_INITDIALOG find a null pointer here. Edit notifications also
    // come as WM_COMMAND and are filtered out by their code.
    if (message != WM_COMMAND || !wizard || HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    const INT_PTR result = wizard->Command(LOWORD(wParam));
    if (result >= 0)
        EndDialog(dialog, result);
    return TRUE;
}

} // namespace

int RunItemWizard(const ItemWizardKind& kind, HWND owner, tagRECINFO* info, LPCSTR directory)
{
    if (!info || !directory)
        return 0;
    Wizard wizard(kind, info, directory);
    // The call is modal, so the local wizard outlives the dialog that points to it.
    const INT_PTR result = DialogBoxParamA(Module(), MAKEINTRESOURCEA(IDD_ITEM_WIZARD), owner, WizardProc,
                                           reinterpret_cast<LPARAM>(&wizard));
    // A dialog that could not be shown gives -1 or 0, which the caller sees as 0, the same as
    // cancel.
    return result == 1 || result == 2 ? static_cast<int>(result) : 0;
}

} // namespace vlwiz
