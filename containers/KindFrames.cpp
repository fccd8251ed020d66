/*
 * Describes each item-file kind by one constant record and generates its frame class from that
 * record with a macro. The generated methods only read the record, or call its member pointers on
 * the frame's shared data to get the directory and the right to change it. LookupKindFrameClass
 * uses the same records, so the command it searches for and the one a frame returns from
 * GetCommandId cannot differ. Records and toolbar rows are compile-time constants with static
 * storage, so the pointers handed out stay valid as long as the program runs.
 */
#include "KindFrames.h"

#include "MessageHelpers.h"

#include "vlcontainers.h"
#include "vlerrors.h"
#include "vlitemlists.h"
#include "vlmain.h"

#include <array>

namespace {

using ToolBarTable = std::array<CONTAINER_TOOLBAR_ROW, 14>;

// The directory combo and its separator, the browse button and its separator, then the
// kind's launch button, new, delete, properties and the four views.
constexpr ToolBarTable LaunchToolBar(int nLaunchCommand)
{
    // Rows without a command have -1 as their second number; the others count up from 0 for the
    // browse button to 8 for the details view. Inserting a button therefore means renumbering all
    // that follow. The caller table below has no launch button and no separator after it, so there
    // "new" is 1 instead of 2 and the table has 12 rows instead of 14.
    return {{{0, -1, 2, 1},
             {0, -1, 2, 0},
             {ID_CHOOSE_DIRECTORY, 0, 1, 0},
             {0, -1, 1, 0},
             {nLaunchCommand, 1, 0, 0},
             {0, -1, 0, 0},
             {ID_FILE_NEW, 2, 0, 0},
             {ID_ITEM_DELETE, 3, 0, 0},
             {ID_ITEM_PROPERTIES, 4, 0, 0},
             {0, -1, 0, 0},
             {ID_VIEW_LARGE_ICONS, 5, 0, 0},
             {ID_VIEW_SMALL_ICONS, 6, 0, 0},
             {ID_VIEW_LIST, 7, 0, 0},
             {ID_VIEW_DETAILS, 8, 0, 0}}};
}

// These must be named objects with static storage: the kind records below keep pointers to their
// rows, and a constant record cannot point into a temporary table.
constexpr ToolBarTable kRemoteCtrlRows = LaunchToolBar(ID_REMOTECTRL_RUN);
constexpr ToolBarTable kBeHostRows = LaunchToolBar(ID_BEHOST_RUN);
constexpr ToolBarTable kFileXferRows = LaunchToolBar(ID_FILEXFER_RUN);
constexpr ToolBarTable kGatewayRows = LaunchToolBar(ID_GATEWAY_RUN);
constexpr ToolBarTable kOnlineSvcRows = LaunchToolBar(ID_ONLINESVC_RUN);
// Callers are not launched.
constexpr CONTAINER_TOOLBAR_ROW kCallerRows[] = {
    {0, -1, 2, 1},           {0, -1, 2, 0},           {ID_CHOOSE_DIRECTORY, 0, 1, 0}, {0, -1, 1, 0},
    {ID_FILE_NEW, 1, 0, 0}, {ID_ITEM_DELETE, 2, 0, 0}, {ID_ITEM_PROPERTIES, 3, 0, 0}, {0, -1, 0, 0},
    {ID_VIEW_LARGE_ICONS, 4, 0, 0}, {ID_VIEW_SMALL_ICONS, 5, 0, 0}, {ID_VIEW_LIST, 6, 0, 0}, {ID_VIEW_DETAILS, 7, 0, 0},
};

// Member pointers let one function serve every kind: they name a CSharedData method here and are
// applied later to the shared data of the frame at hand. The rows are not owned, and nRows must
// match them, which is why the records are made through the Kind functions.
struct KindFrameDef {
    LPCSTR lpszSection;
    UINT nCommand;
    CString (CSharedData::*pfnDirectory)() const;
    BOOL (CSharedData::*pfnAllowChange)() const;
    const CONTAINER_TOOLBAR_ROW* pRows;
    int nRows;
    UINT nBitmapId;
};

// Takes the row count from the array's type, so it cannot drift from the table; kCallerRows gives
// 12.
template <size_t N>
constexpr KindFrameDef Kind(LPCSTR lpszSection, UINT nCommand, CString (CSharedData::*pfnDirectory)() const,
                            BOOL (CSharedData::*pfnAllowChange)() const, const CONTAINER_TOOLBAR_ROW (&rows)[N],
                            UINT nBitmapId)
{
    return {lpszSection, nCommand, pfnDirectory, pfnAllowChange, rows, static_cast<int>(N), nBitmapId};
}

// A std::array does not bind to the built-in array reference above, so the launch tables need this
// overload; it records 14 rows.
constexpr KindFrameDef Kind(LPCSTR lpszSection, UINT nCommand, CString (CSharedData::*pfnDirectory)() const,
                            BOOL (CSharedData::*pfnAllowChange)() const, const ToolBarTable& rows, UINT nBitmapId)
{
    return {lpszSection, nCommand, pfnDirectory, pfnAllowChange, rows.data(), static_cast<int>(rows.size()),
            nBitmapId};
}

constexpr KindFrameDef kRemoteCtrl = Kind("RemoteCtrlPrefs", ID_VIEW_REMOTECTRL, &CSharedData::GetCallHostDir,
                                          &CSharedData::AllowCallHostDirChange, kRemoteCtrlRows, IDB_CALLHOST_TOOLBAR);
constexpr KindFrameDef kBeHost = Kind("BeHostPrefs", ID_VIEW_BEHOST, &CSharedData::GetBeHostDir,
                                      &CSharedData::AllowBeHostDirChange, kBeHostRows, IDB_BEHOST_TOOLBAR);
// Shares directory, change right and toolbar bitmap with kRemoteCtrl; only the section, the view
// command and the launch button differ.
constexpr KindFrameDef kFileXfer = Kind("FileXferPrefs", ID_VIEW_FILEXFER, &CSharedData::GetCallHostDir,
                                        &CSharedData::AllowCallHostDirChange, kFileXferRows, IDB_CALLHOST_TOOLBAR);
constexpr KindFrameDef kGateway = Kind("GatewayPrefs", ID_VIEW_GATEWAY, &CSharedData::GetGatewayDir,
                                       &CSharedData::AllowGatewayDirChange, kGatewayRows, IDB_GATEWAY_TOOLBAR);
constexpr KindFrameDef kOnlineSvc = Kind("OnlineSvcPrefs", ID_VIEW_ONLINESVC, &CSharedData::GetOnlineSvcDir,
                                         &CSharedData::AllowOnlineSvcDirChange, kOnlineSvcRows, IDB_ONLINESVC_TOOLBAR);
constexpr KindFrameDef kCaller = Kind("CallerPrefs", ID_VIEW_CALLERS, &CSharedData::GetCallerDir,
                                      &CSharedData::AllowCallerDirChange, kCallerRows, IDB_CALLER_TOOLBAR);

// The kind's directory: 1 when it names one, -1 when it is empty (the base rule decides),
// 0 after a memory failure, which is reported.
int KindDirectory(CSerialContainerFrame* pFrame, const KindFrameDef& def, CString& strOut)
{
    try {
        // The directory comes back as a CString by value, and building that string can throw when
        // memory runs out.
        strOut = (pFrame->GetSharedData().*def.pfnDirectory)();
    } catch (CMemoryException* e) {
        // An MFC exception caught by pointer has to be released by its handler.
        e->Delete();
        // A failed call leaves an empty string, not whatever the caller passed in.
        strOut.Empty();
        DspErrOwner(pFrame, VLERR_NO_MEMORY, 2, 0, nullptr);
        return 0;
    }
    // Empty must stay distinct from failure: only -1 sends the caller on to the base class.
    return strOut.IsEmpty() ? -1 : 1;
}

const CONTAINER_TOOLBAR_ROW* KindToolBar(const KindFrameDef& def, int* pnCount, UINT* pnBitmapId)
{
    *pnCount = def.nRows;
    *pnBitmapId = def.nBitmapId;
    return def.pRows;
}

} // namespace

// GetDefaultDirectory asks the base class only for a negative result. A 0 is returned as FALSE, so
// a memory failure that was already reported does not go on to look for another directory, and a 1
// is returned as TRUE. The macro writes the definitions for a class that VL_DECLARE_KIND_FRAME
// declares in the header, so the two lists of methods must be changed together.
#define VL_IMPLEMENT_KIND_FRAME(class_name, def)                                                     \
    IMPLEMENT_DYNCREATE(class_name, CSerialContainerFrame)                                           \
    class_name::class_name()                                                                         \
    {                                                                                                \
        m_pszProfileSection = def.lpszSection;                                                       \
        EnableAutomation();                                                                          \
    }                                                                                                \
    UINT class_name::GetCommandId() { return def.nCommand; }                                         \
    BOOL class_name::GetDefaultDirectory(CString& strOut)                                            \
    {                                                                                                \
        const int nFound = KindDirectory(this, def, strOut);                                         \
        return nFound < 0 ? CSerialContainerFrame::GetDefaultDirectory(strOut) : nFound;             \
    }                                                                                                \
    BOOL class_name::AllowDirectoryChange() { return (m_sharedData.*def.pfnAllowChange)() ? TRUE : FALSE; } \
    const CONTAINER_TOOLBAR_ROW* class_name::GetToolBarDef(int* pnCount, UINT* pnBitmapId)           \
    {                                                                                                \
        return KindToolBar(def, pnCount, pnBitmapId);                                                \
    }

// A new kind needs its declaration in the header, a record above, a line here and a row in
// kClasses; without that row the lookup returns null for its command.
VL_IMPLEMENT_KIND_FRAME(CRemoteCtrlFrame, kRemoteCtrl)
VL_IMPLEMENT_KIND_FRAME(CBeHostFrame, kBeHost)
VL_IMPLEMENT_KIND_FRAME(CFileXferFrame, kFileXfer)
VL_IMPLEMENT_KIND_FRAME(CGatewayFrame, kGateway)
VL_IMPLEMENT_KIND_FRAME(COnlineSvcFrame, kOnlineSvc)
VL_IMPLEMENT_KIND_FRAME(CCallerFrame, kCaller)

#undef VL_IMPLEMENT_KIND_FRAME

CRuntimeClass* LookupKindFrameClass(UINT nCommand)
{
    static const struct {
        UINT nCommand;
        CRuntimeClass* pClass;
    } kClasses[] = {
        {kRemoteCtrl.nCommand, RUNTIME_CLASS(CRemoteCtrlFrame)}, {kBeHost.nCommand, RUNTIME_CLASS(CBeHostFrame)},
        {kFileXfer.nCommand, RUNTIME_CLASS(CFileXferFrame)},     {kGateway.nCommand, RUNTIME_CLASS(CGatewayFrame)},
        {kOnlineSvc.nCommand, RUNTIME_CLASS(COnlineSvcFrame)},   {kCaller.nCommand, RUNTIME_CLASS(CCallerFrame)},
    };
    for (const auto& entry : kClasses) {
        if (entry.nCommand == nCommand)
            return entry.pClass;
    }
    return nullptr;
}
