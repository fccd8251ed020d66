/*
 * Passes an item's saving, reading and prompt-parent calls to the manager that opened it, and
 * answers from its own copies once detached. The manager pointer decides which: while it is set,
 * record info and the LFN flag come from the manager; Detach takes copies and clears it.
 */
#include "SerialObject.h"

#include <cstring>

// The security manager is constructed before the array it points to is zeroed, which works because
// its constructor only stores the address.
CSerialObject::CSerialObject(CAbsSerializedObjectMgr* manager)
    : m_pManager(manager), m_securityMgr(m_securityRecord, TRUE), m_securityRecord{}, m_recordInfo{},
      m_bLFNSystem(TRUE)
{
}

CSerialObject::~CSerialObject() = default;

BOOL CSerialObject::Save(DWORD flags, const char* extra)
{
    return m_pManager ? m_pManager->SaveObject(this, flags, extra) : FALSE;
}

BOOL CSerialObject::Read(DWORD flags, const char* extra)
{
    return m_pManager ? m_pManager->ReadObject(this, flags, extra) : FALSE;
}

void CSerialObject::Close()
{
    if (m_pManager && m_pManager->Lookup(this))
        m_pManager->CloseObject(this);
    else
        delete this;
}

HWND CSerialObject::SetPromptParent(HWND hwnd)
{
    return m_pManager ? m_pManager->SetPromptParent(hwnd) : nullptr;
}

HWND CSerialObject::GetPromptParent()
{
    return m_pManager ? m_pManager->GetPromptParent() : nullptr;
}

void CSerialObject::Detach()
{
    if (!m_pManager)
        return;
    // The copies must be taken while the manager still holds the item, so EndOpen comes last,
    // through a local pointer because the member is already cleared.
    CAbsSerializedObjectMgr* manager = m_pManager;
    manager->GetObjectInfo(this, &m_recordInfo);
    m_bLFNSystem = manager->OnLFNSystem(this);
    m_pManager = nullptr;
    manager->EndOpen(this);
}

void CSerialObject::ObjInfo(tagRECINFO& out) const
{
    if (m_pManager)
        m_pManager->GetObjectInfo(this, &out);
    else
        out = m_recordInfo;
}

const tagRECINFO* CSerialObject::ObjDirInfo() const
{
    if (!m_pManager)
        return &m_recordInfo;
    const CAbsSerializedObjectMgr::tagOPENOBJINFO* info = m_pManager->Lookup(this);
    return info ? &info->recordInfo : nullptr;
}

BOOL CSerialObject::OnLFNSystem() const
{
    return m_pManager ? m_pManager->OnLFNSystem(const_cast<CSerialObject*>(this)) : m_bLFNSystem;
}
