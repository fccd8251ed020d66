/*
 * Keeps a process-wide list of run-time classes behind a mutex; static AFX_CLASSINIT objects add
 * their class when constructed and remove it when destroyed. Lookup and creation by name search
 * that list, while kind tests only follow base-class pointers and take no lock.
 */
#include "Object.h"

#include "Exceptions.h"
#include "Memory.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Classes of several shared objects register during their static initialisation, in any
// order; the registry is created on first use and never destroyed, so a module's class can
// still unregister while the process ends.
struct ClassRegistry {
    std::mutex lock;
    std::vector<CRuntimeClass*> classes;
};

ClassRegistry& Registry()
{
    static ClassRegistry* registry = new ClassRegistry;
    return *registry;
}

} // namespace

// The NULL base pointer ends the walk in IsDerivedFrom.
CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, NULL, NULL};
static AFX_CLASSINIT afxClassInit_CObject(RUNTIME_CLASS(CObject));

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) : m_pClass(pNewClass)
{
    ClassRegistry& r = Registry();
    std::lock_guard guard(r.lock);
    r.classes.push_back(pNewClass);
}

AFX_CLASSINIT::~AFX_CLASSINIT()
{
    ClassRegistry& r = Registry();
    std::lock_guard guard(r.lock);
    auto it = std::find(r.classes.begin(), r.classes.end(), m_pClass);
    if (it != r.classes.end())
        r.classes.erase(it);
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (!lpszClassName)
        return NULL;
    ClassRegistry& r = Registry();
    std::lock_guard guard(r.lock);
    // Names must match exactly, case included; if two modules register the same name, the one
    // registered first is found.
    for (CRuntimeClass* pClass : r.classes)
        if (std::strcmp(pClass->m_lpszClassName, lpszClassName) == 0)
            return pClass;
    return NULL;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    // The registry lock is already released when FromName returns, so a constructor run by
    // CreateObject may use the registry itself without deadlocking.
    const CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass ? pClass->CreateObject() : NULL;
}

CObject* CRuntimeClass::CreateObject() const
{
    if (!m_pfnCreateObject)
        return NULL;
    try {
        return m_pfnCreateObject();
    } catch (CException* e) {
        // A CException* thrown during construction is disposed of here and becomes NULL;
        // exceptions of other types pass through.
        e->Delete();
        return NULL;
    }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // The walk starts at this class, so a class counts as derived from itself. Classes are
    // compared by address, not by name.
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass)
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

void CObject::AssertValid() const {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

void* CObject::operator new(size_t nSize) { return AfxAllocate(nSize); }
void* CObject::operator new[](size_t nSize) { return AfxAllocate(nSize); }
void CObject::operator delete(void* p) noexcept { AfxFree(p); }
void CObject::operator delete[](void* p) noexcept { AfxFree(p); }

CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    return pObject && pObject->IsKindOf(pClass) ? pObject : NULL;
}
