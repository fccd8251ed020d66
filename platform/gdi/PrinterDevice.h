// What a printer DC prints on: one page surface, reused for every page, and the job
// under way. A job reserves its number by creating its transcript file, so processes
// printing into one spool directory never share a number. Each ended page is written as
// a PNG at once; the transcript is replaced whole when the job ends or is aborted.
//
// Transcript lines:
//   printer "name" driver "driver" port "port"
//   document "name"
//   page N                   then what was sent on that page:
//   text X Y "text"          (logical reference point of the text)
//   passthrough "bytes"
//   end | aborted
// Texts are quoted with \" \\ \t \r \n and \xNN for other control bytes.
#pragma once

#include "Printers.h"
#include "Surface.h"
#include "print.h"

#include <memory>
#include <string>

namespace vl::gdi {

class PrinterDevice {
public:
    static constexpr int kDotsPerInch = 100;

    PrinterDevice(PrinterEntry printer, bool landscape);
    ~PrinterDevice();  // an unfinished job is aborted
    PrinterDevice(const PrinterDevice&) = delete;
    PrinterDevice& operator=(const PrinterDevice&) = delete;

    const PrinterEntry& Printer() const { return m_printer; }
    std::shared_ptr<Surface> Page() const { return m_page; }
    int Width() const { return m_page->Width(); }
    int Height() const { return m_page->Height(); }

    // Each gives a positive value (StartDoc: the job number) or an SP_ code.
    int StartDoc(const std::string& name);
    int StartPage();
    int EndPage(HDC self);
    int EndDoc();
    int Abort();
    int PassThrough(std::string_view bytes);
    void SetAbortProc(ABORTPROC proc) { m_abortProc = proc; }

    // Text drawn on the DC; outside a job it is not recorded.
    void RecordText(int x, int y, std::string_view text);

private:
    void EnsurePage();
    void ClearPage();
    bool PageIsBlank() const;
    int WritePage();
    int Finish(const char* last);

    PrinterEntry m_printer;
    std::shared_ptr<Surface> m_page;
    ABORTPROC m_abortProc = nullptr;

    // The job; m_job 0 when none is open.
    int m_job = 0;
    std::string m_transcript;
    bool m_pageOpen = false;
    int m_pageNumber = 0;
    std::string m_pageLines;
};

} // namespace vl::gdi
