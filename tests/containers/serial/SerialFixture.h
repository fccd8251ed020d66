// Item-file containers over real item files in a private directory: items made through the
// kind's object manager with the fields the columns show, the container shown in a window
// of a recording frame, and the rows read back as the list shows them.
#pragma once

#include "app/support/AppTest.h"
#include "support/ScopedEnv.h"
#include "user/support/Recorder.h"

#include "BeHostContainer.h"
#include "CallHostContainers.h"
#include "CallHostEntries.h"
#include "ContainerListWnd.h"

#include "automation/WindowTarget.h"
#include "kernel/Paths.h"
#include "user/Clock.h"
#include "vlcontainers.h"
#include "vlitemlists.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vl::test {

using Rows = std::vector<std::vector<std::string>>;

// What a made item holds: the device (type, name, in use) and its dial entry.
struct ItemFields {
    BYTE deviceType = 3;
    std::string device = "COM1";
    std::string phone;
    std::string address;
    bool protectedItem = false;
};

// The log of the item programs once it holds `wanted`, or as it is after two seconds.
inline std::string ReadLog(const std::filesystem::path& log, const std::string& wanted)
{
    // The program runs on its own; its log line comes when it has started.
    for (int i = 0; i < 200; ++i) {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find(wanted) != std::string::npos)
            return text.str();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SerialTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        vl::user::Clock::UseVirtual();
        ::test::Recorder::Register("Recorder");
        ::test::Recorder::Get().Reset();
        m_app.WriteProfileInt("Container", "ConfirmDelete", 0);
        m_itemDir = kernel::ToWindowsPath(m_items.Path().string());
        m_frame = ::test::MakeWindow("Frame", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 500, 300);
    }
    void TearDown() override
    {
        ::test::DestroyThreadWindows();
        m_containers.clear();
        AppTest::TearDown();
    }

    // Answers a kind's wizard: the name, Next, the first field when given, "open at once"
    // when asked, Finish.
    static Step Wizard(const char* name, bool openNow, const char* field = nullptr)
    {
        return [name, openNow, field](HWND dialog) {
            ::SetDlgItemTextA(dialog, 1003, name);
            Command(dialog, 1011);
            if (field)
                ::SetDlgItemTextA(dialog, 1005, field);
            if (openNow)
                ::CheckDlgButton(dialog, 1008, BST_CHECKED);
            Command(dialog, IDOK);
        };
    }
    // A container of the kind, connected and loaded from the private directory; the
    // fixture owns it.
    template <class TContainer>
    TContainer* Open()
    {
        auto owned = std::make_unique<TContainer>();
        TContainer* pContainer = owned.get();
        m_containers.push_back(std::move(owned));
        EXPECT_TRUE(pContainer->Initialize());
        EXPECT_TRUE(pContainer->ChangeDirectory(m_itemDir.c_str()));
        return pContainer;
    }
    // The container's window in report view; NULL when it could not be made.
    CContainerListWnd* Show(CAbsContainer* pContainer)
    {
        auto* pWnd = new CContainerListWnd(TRUE);
        if (!pWnd->Create(pContainer, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 300), CWnd::FromHandle(m_frame), 1,
                          nullptr))
            return nullptr;
        ::test::Pump();
        pWnd->SetViewType(LVS_REPORT);
        return pWnd;
    }
    void Close(CContainerListWnd* pWnd)
    {
        pWnd->DestroyWindow();
        ::test::Pump();
    }
    Rows Read(CContainerListWnd* pWnd)
    {
        Rows rows;
        const auto read = m_target.ReadList(pWnd->GetListCtrl().GetSafeHwnd());
        EXPECT_TRUE(read.Ok());
        for (const auto& row : read.Ok() ? read.Value() : std::vector<automation::ListRow>{})
            rows.push_back(row.cells);
        return rows;
    }
    std::vector<std::string> Names(CContainerListWnd* pWnd)
    {
        std::vector<std::string> names;
        for (const auto& row : Read(pWnd))
            names.push_back(row.empty() ? "" : row[0]);
        return names;
    }
    static CSerialItemEntry* EntryNamed(CItemContainer* pContainer, const std::string& name)
    {
        for (CItemEntry* pEntry : pContainer->Entries())
            if (auto* p = dynamic_cast<CSerialItemEntry*>(pEntry); p && name == p->GetName())
                return p;
        return nullptr;
    }

    // A manager of the kind over the private directory, as another program would hold it.
    template <class TMgr>
    std::unique_ptr<TMgr> Manager()
    {
        std::unique_ptr<TMgr> pMgr(new TMgr);
        EXPECT_NE(pMgr->ConnectToIOEngine(m_itemDir.c_str(), 0x140), 0);
        return pMgr;
    }
    // A call-host item file; its file name.
    std::string MakeCallHost(const std::string& name, const ItemFields& fields = {})
    {
        auto pMgr = Manager<CCallHostObjectMgr>();
        auto* pItem = static_cast<CCallHost*>(pMgr->CreateObject(name.c_str(), 0, nullptr));
        if (!pItem) {
            ADD_FAILURE() << "cannot make " << name;
            return {};
        }
        CONNECT_INFO* pInfo = pItem->GetConnectInfo()->GetConnectInfo();
        pInfo->bDeviceType = fields.deviceType;
        std::memcpy(pInfo->szDeviceName, fields.device.data(), std::min(fields.device.size(), sizeof pInfo->szDeviceName));
        BYTE* pDial = pItem->GetDialInfo()->GetEntries()->GetAt(0)->GetEntry();
        std::strncpy(reinterpret_cast<char*>(pDial + 2), fields.phone.c_str(), 31);
        std::strncpy(reinterpret_cast<char*>(pDial + 160), fields.address.c_str(), 25);
        if (fields.protectedItem)
            pItem->SecurityMgr().ModifyBits(0x2, TRUE);
        pItem->SetModified(TRUE);
        EXPECT_TRUE(pItem->Save(0, nullptr));
        const std::string fileName = pItem->ObjDirInfo()->szFileName;
        pItem->Close();
        return fileName;
    }

    TempDir m_items;
    std::string m_itemDir;  // Windows view
    HWND m_frame = nullptr;
    std::vector<std::unique_ptr<CItemContainer>> m_containers;
    automation::WindowTarget m_target;
};

} // namespace vl::test
