// Which printers exist, the default one, and the page a printer DC reports.
#include "PrintFixture.h"

#include "gdi/Printers.h"

namespace test {
namespace {

using vl::gdi::PrinterEntry;

TEST_F(PrintTest, ANewWinIniNamesTheTextPrinterAsDefault)
{
    char device[64] = {};
    // The fixture gives each test an empty Windows directory, so this value comes from the WIN.INI
    // the layer creates, not from the machine running the test.
    GetProfileStringA("windows", "device", "", device, sizeof device);
    EXPECT_STREQ(device, "Text Printer,TEXTPRN,LPT1:");
    EXPECT_EQ(vl::gdi::DefaultPrinter(), (PrinterEntry{"Text Printer", "TEXTPRN", "LPT1:"}));
    EXPECT_EQ(vl::gdi::ConfiguredPrinters(), (std::vector<PrinterEntry>{{"Text Printer", "TEXTPRN", "LPT1:"}}));
}

TEST_F(PrintTest, OnlyDevicesWithADriverAndAPortArePrinters)
{
    // The blank before the port is dropped when the entry is parsed: the expected port is "LPT2:".
    WriteProfileStringA("devices", "Laser", "LASERDRV, LPT2:");
    WriteProfileStringA("devices", "Portless", "DRV");
    // The default entry needs all three fields. Laser has a port under "devices", but it is not
    // used to complete this entry.
    WriteProfileStringA("windows", "device", "Laser,LASERDRV");
    EXPECT_EQ(vl::gdi::ConfiguredPrinters(),
              (std::vector<PrinterEntry>{{"Text Printer", "TEXTPRN", "LPT1:"}, {"Laser", "LASERDRV", "LPT2:"}}));
    EXPECT_FALSE(vl::gdi::DefaultPrinter());  // no port

    // The device is found although its name is written "laser" here and "Laser" in the profile:
    // case does not matter.
    HDC laser = CreateDCA("LASERDRV", "laser", "LPT2:", nullptr);
    EXPECT_TRUE(laser);
    DeleteDC(laser);
    for (const char* device : {"Portless", "Nothing"}) {
        // Cleared so that the error checked below can only come from this call. "Portless" is
        // listed but has no port, and fails just like a name that is not listed.
        SetLastError(0);
        EXPECT_FALSE(CreateDCA("DRV", device, "LPT1:", nullptr)) << device;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME)) << device;
    }
}

TEST_F(PrintTest, APrinterDcReportsItsPageAndADevModeCanTurnIt)
{
    DEVMODEA landscape{};
    landscape.dmSize = sizeof landscape;
    // Marks the orientation as the one member in use; turning the page swaps 850 by 1100 into 1100
    // by 850.
    landscape.dmFields = DM_ORIENTATION;
    landscape.dmOrientation = DMORIENT_LANDSCAPE;
    struct Case {
        const DEVMODEA* mode;
        int horzres, vertres;
    };
    const Case cases[] = {{nullptr, 850, 1100}, {&landscape, 1100, 850}};
    for (const Case& c : cases) {
        HDC dc = TextPrinter(c.mode);
        ASSERT_TRUE(dc);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.horzres);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.vertres);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 100);
        DeleteDC(dc);
    }
    HDC screen = CreateCompatibleDC(nullptr);
    // A memory DC keeps the 96 of the screen, so the 100 above belongs to printer DCs alone.
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    DeleteDC(screen);
}

} // namespace
} // namespace test
