// A drag between two windows through COleDataSource: a framework window starts it on a press,
// the drop target of the other window reads what it brings through COleDataObject.
#include "afx/afxole.h"

#include "automation/WindowTarget.h"
#include "kernel/globalmem.h"
#include "ole/UnknownObject.h"
#include "ole/support/OleThread.h"
#include "ole/support/UiThread.h"
#include "user/Input.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>

namespace {

// What the drop brought, read as the framework's users read it.
class FilesTarget final : public vl::ole::UnknownObject<IDropTarget, IID_IDropTarget> {
public:
    // Settles the answer for the whole visit. With files on offer, copy and move together are 3,
    // and masking with move leaves 2. Without files the effect is 0 and stays 0.
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        COleDataObject wrapped;
        // FALSE leaves the reference with the caller, so the wrapper doesn't release `data` when
        // it goes out of scope.
        wrapped.Attach(data, FALSE);
        if (!wrapped.IsDataAvailable(CF_HDROP))
            *effect = DROPEFFECT_NONE;
        *effect &= DROPEFFECT_MOVE;
        // Kept because DragOver and Drop are handed the source's full offer again and have to
        // narrow it in the same way.
        m_accepts = *effect;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override
    {
        *effect &= m_accepts;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        COleDataObject wrapped;
        wrapped.Attach(data, FALSE);
        HGLOBAL block = wrapped.GetGlobalData(CF_HDROP);
        std::string files;
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        const UINT count = DragQueryFileA(static_cast<HDROP>(block), 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            char path[MAX_PATH];
            DragQueryFileA(static_cast<HDROP>(block), i, path, sizeof path);
            // The bar goes before every name but the first, so two files give "a|b".
            files += (i ? "|" : "") + std::string(path);
        }
        GlobalFree(block);
        // The list is built before the lock is taken, which keeps the lock short. The test's
        // thread may be reading while the window's thread is in here.
        std::lock_guard guard(m_lock);
        m_dropped = files;
        *effect &= m_accepts;
        return S_OK;
    }

    std::string Dropped()
    {
        std::lock_guard guard(m_lock);
        // The copy is made while the guard still holds the lock.
        return m_dropped;
    }

private:
    DWORD m_accepts = DROPEFFECT_NONE;
    std::mutex m_lock;
    std::string m_dropped;  // under m_lock
};

// A framework window whose press drags its two files.
class CFileListWnd : public CWnd {
public:
    // 0xFFFF is no drop effect, so a drag that never ran can't pass for one that was refused with
    // 0. It is atomic because the window's thread writes it and the test's thread reads it.
    std::atomic<DROPEFFECT> m_result{0xFFFF};

protected:
    void OnLButtonDown(UINT, CPoint)
    {
        COleDataSource source;
        source.CacheGlobalData(CF_HDROP, vl::user::MakeDropFiles({"C:\\items\\one.itm", "C:\\items\\two.itm"}));
        // The call returns when the drag is over, so a source on the stack lives long enough. Copy
        // and move are offered, and the target's mask leaves move as the result.
        m_result = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFileListWnd, CWnd)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

TEST(AfxOleDrag, ADragThroughADataSourceMovesFilesToAnotherWindow)
{
    // Counted by references: this pointer holds the creator's, and registering the target adds to
    // it.
    auto* target = new FilesTarget;
    CFileListWnd list;
    HWND sink = nullptr;
    {
        // The first function sets the windows up and the second takes them down. Both belong on
        // the window thread, because a window must be destroyed by the thread that created it.
        vl::test::UiThread ui(
            [&] {
                ASSERT_TRUE(AfxOleInit());
                ASSERT_TRUE(list.CreateEx(0, NULL, "Files", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, NULL, NULL));
                // The list ends at x = 200 and this window begins at 300, so the drop point can't
                // fall on the wrong one.
                sink = CreateWindowExA(0, "Static", "Folder", WS_POPUP | WS_VISIBLE, 300, 0, 200, 150, nullptr,
                                       nullptr, nullptr, nullptr);
                ASSERT_EQ(RegisterDragDrop(sink, target), S_OK);
            },
            [&] {
                // Revoked while the window still exists; this gives up the registration's
                // reference to the target.
                RevokeDragDrop(sink);
                DestroyWindow(sink);
                list.DestroyWindow();
            });
        vl::automation::WindowTarget automation;
        // The handles are read after this wait, once the other thread has its windows up.
        automation.WaitIdle();
        vl::automation::DragArgs args;
        const vl::automation::Outcome done = automation.Drag(list.m_hWnd, sink, args);
        ASSERT_TRUE(done.Ok()) << done.Failure();
        EXPECT_EQ(target->Dropped(), "C:\\items\\one.itm|C:\\items\\two.itm");
        EXPECT_EQ(list.m_result.load(), static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
    }
    // One reference left means that neither the drag nor the registration kept the target. The
    // Release below is then the last.
    EXPECT_EQ(vl::test::References(target), 1u);
    target->Release();
}

} // namespace
