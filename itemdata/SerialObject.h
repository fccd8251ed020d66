// The in-memory form of one open item file: the link to the manager that opened it, the
// security record with its data manager, and (in the item classes) the kind record.
#pragma once

#include "AbsSerializedObjectMgr.h"
#include "SecurityAttributesMgr.h"

class CSerialObject {
public:
    explicit CSerialObject(CAbsSerializedObjectMgr* manager);
    CSerialObject(const CSerialObject&) = delete;
    CSerialObject& operator=(const CSerialObject&) = delete;
    // Does not tell the manager: an attached item is ended through Close.
    virtual ~CSerialObject();

    // 0 once detached.
    virtual BOOL Save(DWORD flags, const char* extra);
    virtual BOOL Read(DWORD flags, const char* extra);
    // Deletes the item: through the manager when it holds the item, else by itself.
    virtual void Close();
    virtual HWND SetPromptParent(HWND hwnd);
    virtual HWND GetPromptParent();
    // Keeps copies of the record info and LFN flag, then ends the open in the manager: the
    // file is closed and the manager forgets the item, which lives on until its Close.
    virtual void Detach();

    // `out` stays as it was when the manager does not hold the item.
    void ObjInfo(tagRECINFO& out) const;
    // Valid until the item is closed or released; NULL when the manager does not hold it.
    const tagRECINFO* ObjDirInfo() const;
    BOOL OnLFNSystem() const;

    CSecurityAttributesMgr& SecurityMgr() { return m_securityMgr; }
    BYTE* SecurityRecord() { return m_securityRecord; }

private:
    CAbsSerializedObjectMgr* m_pManager;  // NULL once detached
    CSecurityAttributesMgr m_securityMgr;
    BYTE m_securityRecord[kSecurityRecordSize];
    tagRECINFO m_recordInfo;  // filled when the item is detached
    BOOL m_bLFNSystem;
};
