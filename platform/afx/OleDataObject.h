// The framework's view of a data object given by someone else: the clipboard's, or the one
// a drop brings.
#pragma once

#include "ole/dataobject.h"

class COleDataObject {
public:
    COleDataObject() = default;
    ~COleDataObject() { Release(); }
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // Wraps lpDataObject in place of the one held; with bAutoRelease its reference is
    // released when this wrapper lets go of it.
    void Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease = TRUE);
    // Hands the data object back without releasing it.
    LPDATAOBJECT Detach();
    void Release();
    // The clipboard's data object; FALSE when the thread has no OLE (AfxOleInit).
    BOOL AttachClipboard();

    // Whether the format is offered as a whole block of content (or as lpFormatEtc says).
    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = NULL);
    // A block of the format that the caller owns and frees; NULL when it is not offered.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = NULL);

private:
    LPDATAOBJECT m_lpDataObject = nullptr;
    BOOL m_bAutoRelease = TRUE;
};
