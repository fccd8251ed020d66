/*
 * Turns item files into list rows and carries out what is done with a row. An entry keeps a copy
 * of the item's record and a protected flag, not the open item: showing properties and refreshing
 * open the file by its recorded name through the container's object manager and close it again
 * afterwards. Kind classes supply the property sheet, the wizard and the column texts through
 * virtual methods. The new-item row works on the kind's template item and turns the wizard's
 * result into a new entry.
 */
#include "SerialEntries.h"

#include "ContainerListWnd.h"
#include "Launcher.h"
#include "MessageHelpers.h"
#include "SerialContainer.h"

#include "kernel/AsciiCase.h"
#include "shell/shellfolder.h"
#include "vlerrors.h"
#include "vlitemlists.h"
#include "vlmain.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace {

using Mode = CAbsSerializedObjectMgr::AccessMode;

// Engine flags of opening an item to read it for the list.
constexpr DWORD kReadFlags = 2;
// The protection attribute of the security record: a protected item shows only its name.
constexpr DWORD kProtectedAttribute = 0x2;
constexpr int kMaxPathText = 260;
constexpr int kPathSlack = 5;
constexpr int kPidlNameChars = 261;

// Failures of the framework and memory failures of the standard library alike.
template <class F>
bool Failed(F&& step)
{
    // Only CException pointers and std::bad_alloc are turned into true; anything else passes
    // through. Callers that hold an item close it after this returns, so the step itself need not.
    try {
        step();
        return false;
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    return true;
}

bool IsReservedDeviceName(std::string_view name)
{
    // The part before the first dot, without trailing blanks, names the device.
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    const std::string lower = vl::kernel::AsciiLower(name);
    if (lower == "con" || lower == "prn" || lower == "aux" || lower == "nul")
        return true;
    // COM1 to COM9 and LPT1 to LPT9 match; com0 fails the digit test and com10 the length test.
    return lower.size() == 4 && (lower.compare(0, 3, "com") == 0 || lower.compare(0, 3, "lpt") == 0) &&
           lower[3] >= '1' && lower[3] <= '9';
}

} // namespace

std::string FieldText(const BYTE* pField, size_t nFieldSize)
{
    const char* p = reinterpret_cast<const char*>(pField);
    // A field filled to its last byte has no terminator, so the length is capped at the field
    // size.
    return std::string(p, strnlen(p, nFieldSize));
}

std::string ResourceText(UINT nId)
{
    CString text;
    if (!text.LoadString(nId))
        return {};
    return static_cast<LPCSTR>(text);
}

std::string ListSeparator()
{
    const int nSize = ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SLIST, nullptr, 0);
    if (nSize <= 0)
        return {};
    std::vector<char> buffer(static_cast<size_t>(nSize) + 1, '\0');
    if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SLIST, buffer.data(), nSize) <= 0)
        return {};
    return buffer.data();
}

std::string DeviceNamesInUse(CConnectInfoArrayMgr& devices, const std::string& separator)
{
    std::string names;
    for (int i = 0; i < devices.GetSize(); ++i) {
        const CConnectInfoMgr* pDevice = devices.GetAt(i);
        if (!pDevice || !pDevice->IsInUse())
            continue;
        const CONNECT_INFO* pInfo = pDevice->GetConnectInfo();
        // The separator goes in front of each name but the first, so skipped devices leave no
        // stray one.
        if (!names.empty())
            names += separator;
        names += FieldText(reinterpret_cast<const BYTE*>(pInfo->szDeviceName), sizeof pInfo->szDeviceName);
    }
    return names;
}

bool IsNetworkDevice(BYTE type)
{
    return type == 5 || type == 6 || type == 11 || type == 12 || type == 13;
}

BOOL IsAcceptableItemName(LPCSTR lpszName)
{
    if (!lpszName || !*lpszName)
        return FALSE;
    const std::string_view name(lpszName);
    // The cast matters: where char is signed, a letter such as 0xE9 is negative and would count as
    // a control character below 0x20.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':')
            return FALSE;
    if (name.find_first_not_of(". ") == std::string_view::npos)
        return FALSE;
    return !IsReservedDeviceName(name);
}

// Item entries.

CSerialItemEntry::CSerialItemEntry(CSerialObject* pItem, CSerialContainer* pContainer)
    : CItemEntry(pContainer), m_pSerialContainer(pContainer)
{
    if (pItem)
        SetInfo(pItem);
}

CSerialItemEntry::~CSerialItemEntry()
{
    FreePidl();
}

CAbsSerializedObjectMgr* CSerialItemEntry::ObjectMgr() const
{
    return m_pSerialContainer ? m_pSerialContainer->GetObjectMgr() : nullptr;
}

void CSerialItemEntry::SetInfo(CSerialObject* pItem)
{
    pItem->ObjInfo(m_recordInfo);
    m_bProtected = (pItem->SecurityMgr().Attributes() & kProtectedAttribute) != 0;
}

CSerialObject* CSerialItemEntry::OpenItem(int nMode, DWORD dwFlags, DWORD)
{
    CAbsSerializedObjectMgr* pMgr = ObjectMgr();
    if (!pMgr)
        return nullptr;
    return pMgr->OpenObject(m_recordInfo.szFileName, static_cast<Mode>(nMode), dwFlags, nullptr);
}

CSerialObject* CSerialItemEntry::OpenOrReport(int nMode, DWORD dwFlags)
{
    CSerialObject* pItem = OpenItem(nMode, dwFlags, 0);
    if (!pItem)
        ReportError(VLERR_FILE_OPEN, 2, 0, m_recordInfo.szDisplayName);
    return pItem;
}

LPCSTR CSerialItemEntry::GetName()
{
    return m_recordInfo.szDisplayName;
}

BOOL CSerialItemEntry::Rename(LPCSTR lpszNewName)
{
    if (!lpszNewName)
        return FALSE;
    // Only leading blanks and tabs are skipped; trailing ones go on to the checks and the manager.
    // A name of blanks alone therefore ends as an empty one and gets that message.
    while (*lpszNewName == ' ' || *lpszNewName == '\t')
        ++lpszNewName;
    if (!*lpszNewName) {
        ReportError(VLERR_EMPTY_NAME, 2, 0, nullptr);
        return FALSE;
    }
    if (!IsAcceptableItemName(lpszNewName)) {
        ReportError(VLERR_BAD_ITEM_NAME, 2, 0, lpszNewName);
        return FALSE;
    }
    CAbsSerializedObjectMgr* pMgr = ObjectMgr();
    if (!pMgr)
        return FALSE;
    // The manager fills a local record, so a failed rename leaves the entry with its old name and
    // file.
    tagRECINFO renamed{};
    if (!pMgr->RenameFile(m_recordInfo.szFileName, lpszNewName, 0, nullptr, &renamed)) {
        ReportError(VLERR_RENAME_FAILED, 2, 0, m_recordInfo.szDisplayName);
        return FALSE;
    }
    m_recordInfo = renamed;
    FreePidl();  // it named the old file
    return TRUE;
}

BOOL CSerialItemEntry::DeleteItem()
{
    CAbsSerializedObjectMgr* pMgr = ObjectMgr();
    if (!pMgr || !m_recordInfo.szFileName[0])
        return FALSE;
    return pMgr->DeleteFile(m_recordInfo.szFileName, 0, nullptr);
}

LPCSTR CSerialItemEntry::GetColumnText(int, CString*)
{
    return LPSTR_TEXTCALLBACK;
}

// Kind columns of a protected item give null instead of their text. Codes for which the kind has
// no text fall through to the base class, protected or not.
LPCSTR CSerialItemEntry::GetColumnTextPtr(int nSortCode)
{
    LPCSTR lpszText = GetKindColumnText(nSortCode);
    if (!lpszText)
        return CItemEntry::GetColumnTextPtr(nSortCode);
    return m_bProtected ? nullptr : lpszText;
}

LPCSTR CSerialItemEntry::GetKindColumnText(int)
{
    return nullptr;
}

BOOL CSerialItemEntry::CanEditLabel()
{
    CContainerListWnd* pWnd = m_pSerialContainer ? m_pSerialContainer->GetWindow() : nullptr;
    CAbsSerializedObjectMgr* pMgr = ObjectMgr();
    CEdit* pEdit = pWnd ? pWnd->GetListCtrl().GetEditControl() : nullptr;
    if (!pMgr || !pEdit)
        return FALSE;
    DWORD dwSize = 0;
    pMgr->GetDirectory(nullptr, &dwSize);
    // Whatever the directory's length, at least one character can be typed.
    const int nRoom = kMaxPathText - (static_cast<int>(dwSize) + kPathSlack);
    // With a directory size of 31 the room is 260 - (31 + 5) = 224; from 255 on it would be 0 or
    // less, and 1 is used. Passing 0 would not forbid typing, as an edit control takes 0 to mean
    // its largest limit.
    pEdit->LimitText(nRoom > 0 ? nRoom : 1);
    return TRUE;
}

BOOL CSerialItemEntry::SupportsFormat(UINT nFormat)
{
    return nFormat == CF_HDROP || nFormat == ::RegisterClipboardFormatA(CFSTR_SHELLIDLIST);
}

// Both results point at data the entry owns: the file name in its record, or the cached ID list.
// They hold until Rename or the end of the entry, and the caller must not free them. The size is
// set only for CF_HDROP.
void* CSerialItemEntry::GetFormatData(UINT nFormat, int* pnSize)
{
    if (nFormat == CF_HDROP) {
        if (pnSize)
            *pnSize = ::lstrlenA(m_recordInfo.szFileName) + 1;
        return m_recordInfo.szFileName;
    }
    if (nFormat == ::RegisterClipboardFormatA(CFSTR_SHELLIDLIST))
        return GetPidl();
    return nullptr;
}

// Parses the file name from the desktop folder on the first call and keeps the ID list for later
// ones. A failure leaves m_pidl null, so the next call tries again.
LPITEMIDLIST CSerialItemEntry::GetPidl()
{
    if (m_pidl)
        return m_pidl;
    IShellFolder* pDesktop = nullptr;
    if (FAILED(::SHGetDesktopFolder(&pDesktop)) || !pDesktop)
        return nullptr;
    WCHAR wszName[kPidlNameChars] = {};
    if (::MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, m_recordInfo.szFileName, -1, wszName, kPidlNameChars) > 0) {
        LPITEMIDLIST pidl = nullptr;
        if (SUCCEEDED(pDesktop->ParseDisplayName(nullptr, nullptr, wszName, nullptr, &pidl, nullptr)))
            m_pidl = pidl;
    }
    pDesktop->Release();
    return m_pidl;
}

void CSerialItemEntry::FreePidl()
{
    if (!m_pidl)
        return;
    LPMALLOC pMalloc = nullptr;
    // The ID list came from the shell, so it goes back through the shell's allocator, not through
    // delete.
    if (SUCCEEDED(::SHGetMalloc(&pMalloc)) && pMalloc) {
        pMalloc->Free(m_pidl);
        pMalloc->Release();
    }
    m_pidl = nullptr;
}

void CSerialItemEntry::LoadColumnTexts(CSerialObject* pItem)
{
    SetInfo(pItem);
}

void CSerialItemEntry::ShowProperties()
{
    CSerialObject* pItem = OpenOrReport(Mode::AccessEdit, 0);
    if (!pItem)
        return;
    // Stays true unless Read itself fails, so a sheet result of 3 or an exception closes the item
    // and keeps the row.
    bool bReadable = true;
    // A failure keeps the entry as it was: its texts are only replaced once all were made.
    if (Failed([&] {
            if (RunPropertySheet(pItem) == 3)
                return;
            bReadable = pItem->Read(0, nullptr) != FALSE;
            if (bReadable) {
                LoadColumnTexts(pItem);
                m_pContainer->UpdateEntry(this);
            }
        }))
        ReportError(VLERR_NO_MEMORY, 2, 0, nullptr);
    pItem->Close();
    // The item can no longer be read: its row goes, and with it this entry.
    if (!bReadable)
        m_pContainer->RemoveEntry(this);
}

// Unlike ShowProperties, this does not call Read or remove the row: the texts come from the item
// as opened, and a failed open leaves the row as it was.
void CSerialItemEntry::Refresh()
{
    CSerialObject* pItem = OpenOrReport(Mode::AccessRead, kReadFlags);
    if (!pItem)
        return;
    const bool bNoMemory = Failed([&] {
        LoadColumnTexts(pItem);
        m_pContainer->UpdateEntry(this);
    });
    pItem->Close();
    if (bNoMemory)
        ReportError(VLERR_NO_MEMORY, 2, 0, nullptr);
}

void CSerialItemEntry::LaunchWithItem(UINT nProgramId, UINT nArgumentsId, BOOL bReport)
{
    const bool bNoMemory = Failed([&] {
        LPCSTR lpszFile = m_recordInfo.szFileName;
        CString program, arguments;
        // IDS_ITEM_ARGUMENTS has its own formatter; another format string gets the file name's
        // length and then the file name as its arguments.
        const BOOL bFormatted = nArgumentsId == IDS_ITEM_ARGUMENTS
                                    ? FormatItemArguments(arguments, lpszFile)
                                    : FormatResString(arguments, nArgumentsId, ::lstrlenA(lpszFile), lpszFile) > 0;
        // A missing string is thrown as a memory exception, so it shares one message with a real
        // shortage; with bReport FALSE both pass in silence.
        if (!bFormatted || !program.LoadString(nProgramId))
            AfxThrowMemoryException();
        LaunchItemProgram(program, arguments, lpszFile, TRUE, TRUE);
    });
    if (bNoMemory && bReport)
        ReportError(VLERR_NO_MEMORY, 2, 0, nullptr);
}

// New-item rows.

CSerialNewItemEntry::CSerialNewItemEntry(CSerialContainer* pContainer, UINT nLabelId)
    : CNewItemEntry(pContainer, nLabelId), m_pSerialContainer(pContainer)
{
    if (pContainer)
        pContainer->SetNewItemEntry(this);
}

CSerialNewItemEntry::~CSerialNewItemEntry()
{
    // The container may already hold a newer row, which must keep its registration.
    if (m_pSerialContainer && m_pSerialContainer->GetNewItemEntry() == this)
        m_pSerialContainer->SetNewItemEntry(nullptr);
}

CAbsSerializedObjectMgr* CSerialNewItemEntry::ObjectMgr() const
{
    return m_pSerialContainer ? m_pSerialContainer->GetObjectMgr() : nullptr;
}

UINT CSerialNewItemEntry::GetMenuId(int* pnSubMenu)
{
    *pnSubMenu = ITEMLIST_NEW_ITEM_SUBMENU;
    return IDR_ITEMLIST_NEW_ITEM;
}

CSerialObject* CSerialNewItemEntry::OpenTemplateItem(int nMode, DWORD dwFlags, DWORD)
{
    CAbsSerializedObjectMgr* pMgr = ObjectMgr();
    return pMgr ? pMgr->OpenTemplateObject(static_cast<Mode>(nMode), dwFlags, nullptr) : nullptr;
}

// Runs the wizard, opens the file it names, wraps it in an entry and, if asked, adds that to the
// container. The result is null when the wizard gave 0, the file would not open or a step failed.
// With bAddToContainer FALSE the entry is in no list, and the caller has to take care of it.
CItemEntry* CSerialNewItemEntry::CreateItem(BOOL bAddToContainer)
{
    CAbsSerializedObjectMgr* pMgr = ObjectMgr();
    if (!pMgr)
        return nullptr;
    CSerialObject* pItem = nullptr;
    CItemEntry* pEntry = nullptr;
    int nError = 0;
    try {
        CString directory;
        m_pSerialContainer->GetDirectory(directory);
        tagRECINFO info{};
        const int nResult = RunWizard(directory, &info);
        if (nResult != 0)
            pItem = pMgr->OpenObject(info.szFileName, Mode::AccessRead, kReadFlags, nullptr);
        if (pItem) {
            pEntry = CreateEntry(pItem);
            if (pEntry) {
                pEntry->SetImage(GetNewEntryImage());
                if (bAddToContainer && !m_pContainer->AddEntry(pEntry)) {
                    ReportError(VLERR_NO_MEMORY, 2, 0, nullptr);
                    delete pEntry;
                    pEntry = nullptr;
                }
            }
            // Cleared before Close, so that if Close throws, the code after the handlers does not
            // close the item a second time.
            CSerialObject* pOpen = pItem;
            pItem = nullptr;
            pOpen->Close();
        }
        // A wizard result of 2 also opens the new item, but only after the item read for the entry
        // has been closed.
        if (pEntry && nResult == 2)
            pEntry->Open(FALSE);
        return pEntry;
    } catch (CException* e) {
        nError = e->IsKindOf(RUNTIME_CLASS(CMemoryException)) ? VLERR_NO_MEMORY : VLERR_ITEM_CREATE;
        e->Delete();
    } catch (const std::bad_alloc&) {
        nError = VLERR_NO_MEMORY;
    }
    if (pItem)
        pItem->Close();
    ReportError(nError, 2, 0, nullptr);
    return nullptr;
}

void CSerialNewItemEntry::ShowProperties()
{
    CSerialObject* pTemplate = OpenTemplateItem(Mode::AccessEdit, 0, 0);
    if (!pTemplate)
        return;
    // The sheet's result is not used: the row shows a label, not the template's texts, so there is
    // nothing to reload.
    if (Failed([&] { RunPropertySheet(pTemplate); }))
        ReportError(VLERR_NO_MEMORY, 2, 0, nullptr);
    pTemplate->Close();
}

int RunKindWizard(KindWizard pfnWizard, CItemEntry* pRow, LPCSTR lpszDirectory, tagRECINFO* pInfo)
{
    int nResult = 0;
    // An exception gives 0, which CreateItem takes as no new item, so a wizard that fails this way
    // ends without an entry or a message from here.
    if (Failed([&] { nResult = pfnWizard(pRow->GetOwnerHwnd(), pInfo, lpszDirectory, 0); }))
        return 0;
    return nResult;
}
