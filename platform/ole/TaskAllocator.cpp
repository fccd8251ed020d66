// The process's task allocator: one IMalloc that knows the exact size of every block it
// gave, so that foreign or freed pointers are refused instead of corrupting the heap.
#include "com.h"
#include "UnknownObject.h"

#include <cstdlib>
#include <mutex>
#include <unordered_map>

namespace {

class TaskAllocator final : public IMalloc {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override
    {
        return vl::ole::QueryOneInterface<IMalloc, IID_IMalloc>(this, riid, ppvObject);
    }
    // The allocator lives as long as the process; counts are kept for the callers' sake.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    void* STDMETHODCALLTYPE Alloc(SIZE_T cb) override
    {
        void* block = std::malloc(cb ? cb : 1);
        if (block) {
            std::lock_guard lock(m_lock);
            m_sizes[block] = cb;
        }
        return block;
    }

    void* STDMETHODCALLTYPE Realloc(void* pv, SIZE_T cb) override
    {
        if (!pv)
            return Alloc(cb);
        if (cb == 0) {
            Free(pv);
            return nullptr;
        }
        std::lock_guard lock(m_lock);
        const auto it = m_sizes.find(pv);
        if (it == m_sizes.end())
            return nullptr;
        void* moved = std::realloc(pv, cb);
        if (!moved)
            return nullptr;
        m_sizes.erase(it);
        m_sizes[moved] = cb;
        return moved;
    }

    void STDMETHODCALLTYPE Free(void* pv) override
    {
        if (!pv)
            return;
        std::lock_guard lock(m_lock);
        if (m_sizes.erase(pv))
            std::free(pv);
    }

    SIZE_T STDMETHODCALLTYPE GetSize(void* pv) override
    {
        std::lock_guard lock(m_lock);
        const auto it = m_sizes.find(pv);
        return it == m_sizes.end() ? SIZE_T(-1) : it->second;
    }

    int STDMETHODCALLTYPE DidAlloc(void* pv) override
    {
        if (!pv)
            return -1;
        std::lock_guard lock(m_lock);
        return m_sizes.count(pv) ? 1 : 0;
    }

    void STDMETHODCALLTYPE HeapMinimize() override {}

private:
    std::mutex m_lock;
    std::unordered_map<void*, SIZE_T> m_sizes;  // every live block, under m_lock
};

TaskAllocator& ProcessAllocator()
{
    // Never destroyed: blocks may be freed by static destructors of other modules.
    static TaskAllocator* allocator = new TaskAllocator;
    return *allocator;
}

} // namespace

LPVOID CoTaskMemAlloc(SIZE_T cb)
{
    return ProcessAllocator().Alloc(cb);
}

LPVOID CoTaskMemRealloc(LPVOID pv, SIZE_T cb)
{
    return ProcessAllocator().Realloc(pv, cb);
}

void CoTaskMemFree(LPVOID pv)
{
    ProcessAllocator().Free(pv);
}

HRESULT CoGetMalloc(DWORD dwMemContext, LPMALLOC* ppMalloc)
{
    if (!ppMalloc)
        return E_INVALIDARG;
    *ppMalloc = nullptr;
    if (dwMemContext != MEMCTX_TASK)
        return E_INVALIDARG;
    *ppMalloc = &ProcessAllocator();
    return S_OK;
}
