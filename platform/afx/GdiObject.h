// CGdiObject: the framework's object for a pen, brush, font or bitmap handle. The calling
// thread's map gives each handle one object, of the class that fits the handle's kind, so
// that CDC::SelectObject can hand back the object that was selected before.
#pragma once

#include "Object.h"

#include "gdi/gdi.h"

class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // The calling thread's object for hObject: the attached one, else a temporary one freed at
    // idle time. NULL for a NULL handle.
    static CGdiObject* FromHandle(HGDIOBJ hObject);
    static CGdiObject* FromHandlePermanent(HGDIOBJ hObject);
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    // Deletes the handle this object holds; FALSE when it holds none.
    BOOL DeleteObject();
    BOOL CreateStockObject(int nIndex);
    int GetObject(int nCount, LPVOID lpObject) const;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    static HGDIOBJ SafeHandle(const CGdiObject* pObject) { return pObject ? pObject->m_hObject : nullptr; }
    operator HGDIOBJ() const { return m_hObject; }

    HGDIOBJ m_hObject = nullptr;

protected:
    // Attaches a handle just made for this object; one it cannot take (it holds a handle
    // already) is deleted rather than lost.
    BOOL AttachCreated(HGDIOBJ hObject);

    // The object of class T for a handle of T's kind; NULL for a handle of another kind.
    template <class T>
    static T* FromHandleAs(HGDIOBJ hObject)
    {
        return dynamic_cast<T*>(FromHandle(hObject));
    }
};
