// Print jobs: pages as PNG files and a transcript per job in the spool directory.
#include "PrinterDevice.h"

#include "Png.h"
#include "kernel/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace vl::gdi {

namespace {

// Letter paper.
constexpr int kPageWidth = 85 * PrinterDevice::kDotsPerInch / 10;
// Portrait height; the constructor swaps height and width for landscape.
constexpr int kPageHeight = 11 * PrinterDevice::kDotsPerInch;

// Escapes quotes, backslashes and control characters, so each record stays on one transcript line.
// Byte 0x1B becomes \x1B, while bytes from 0x80 up pass unchanged.
std::string Quote(std::string_view text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default:
            if (u < 0x20 || u == 0x7F)
                out += std::string("\\x") + hex[u >> 4] + hex[u & 15];
            else
                out += c;
        }
    }
    return out + "\"";
}

std::string JobFile(int job, const std::string& suffix)
{
    return SpoolDirectory() + "/job" + std::to_string(job) + suffix;
}

} // namespace

PrinterDevice::PrinterDevice(PrinterEntry printer, bool landscape)
    : m_printer(std::move(printer)),
      m_page(std::make_shared<Surface>(landscape ? kPageHeight : kPageWidth, landscape ? kPageWidth : kPageHeight))
{
}

// A job still open when its DC dies is closed as aborted, so its transcript gets a last line.
PrinterDevice::~PrinterDevice()
{
    if (m_job)
        Abort();
}

int PrinterDevice::StartDoc(const std::string& name)
{
    if (m_job)
        return SP_ERROR;
    std::error_code ec;
    std::filesystem::create_directories(SpoolDirectory(), ec);
    std::string head = "printer " + Quote(m_printer.device) + " driver " + Quote(m_printer.driver) + " port " +
                       Quote(m_printer.port) + "\ndocument " + Quote(name) + "\n";
    // Creating the transcript claims the job number: an existing file gives EEXIST and the next
    // number is tried. With job1.txt and job2.txt present the job becomes 3. Other errors, such as
    // a missing spool directory, end the attempt.
    for (int job = 1;; ++job) {
        const int error = kernel::CreateFileAtomically(JobFile(job, ".txt"), head, 0644);
        if (error == EEXIST)
            continue;
        if (error != 0)
            return SP_ERROR;
        m_job = job;
        break;
    }
    // The file holds just this head until Finish replaces it with the whole transcript.
    m_transcript = std::move(head);
    m_pageNumber = 0;
    m_pageOpen = false;
    m_pageLines.clear();
    ClearPage();
    return m_job;
}

int PrinterDevice::StartPage()
{
    if (!m_job || m_pageOpen)
        return SP_ERROR;
    EnsurePage();
    return 1;
}

// Lets text and pass-through data open a page without StartPage. The bitmap is not cleared here,
// so pixels already drawn stay on the page; StartDoc and WritePage do the clearing.
void PrinterDevice::EnsurePage()
{
    if (m_pageOpen)
        return;
    m_pageOpen = true;
    ++m_pageNumber;
    m_pageLines.clear();
}

void PrinterDevice::ClearPage()
{
    for (int y = 0; y < m_page->Height(); ++y)
        std::fill_n(m_page->Row(y), m_page->Width(), ToPixel(RGB(255, 255, 255)));
}

// Compares with the same white that ClearPage fills in; the two must agree, or an empty page would
// count as drawn.
bool PrinterDevice::PageIsBlank() const
{
    const Pixel white = ToPixel(RGB(255, 255, 255));
    for (int y = 0; y < m_page->Height(); ++y) {
        const Pixel* row = m_page->Row(y);
        if (!std::all_of(row, row + m_page->Width(), [white](Pixel p) { return p == white; }))
            return false;
    }
    return true;
}

// Closes the page, moves its lines into the transcript and writes the image. The bitmap is cleared
// even when writing fails, so nothing carries over to the next page.
int PrinterDevice::WritePage()
{
    m_pageOpen = false;
    m_transcript += "page " + std::to_string(m_pageNumber) + "\n" + m_pageLines;
    m_pageLines.clear();
    const int error = WritePng(*m_page, JobFile(m_job, "-page" + std::to_string(m_pageNumber) + ".png"));
    ClearPage();
    return error == 0 ? 1 : SP_ERROR;
}

int PrinterDevice::EndPage(HDC self)
{
    if (!m_job || !m_pageOpen)
        return SP_ERROR;
    const int written = WritePage();
    // The abort procedure is asked once the page is written, so that page's image and lines remain
    // when a zero answer aborts the job.
    if (m_abortProc && !m_abortProc(self, 0)) {
        Abort();
        return SP_APPABORT;
    }
    return written;
}

int PrinterDevice::EndDoc()
{
    if (!m_job)
        return SP_ERROR;
    // A page opened by the last new-frame and left empty is no page.
    if (m_pageOpen && (!m_pageLines.empty() || !PageIsBlank()))
        WritePage();
    return Finish("end");
}

// Lines of a page still open are dropped, but pages already written keep their files.
int PrinterDevice::Abort()
{
    if (!m_job)
        return SP_ERROR;
    return Finish("aborted");
}

int PrinterDevice::Finish(const char* last)
{
    m_transcript += std::string(last) + "\n";
    // The file name depends on m_job, so the transcript is saved before the number is reset. The
    // job is closed even if saving fails, and a new StartDoc is possible.
    const int error = kernel::ReplaceFileAtomically(JobFile(m_job, ".txt"), m_transcript);
    m_job = 0;
    m_pageOpen = false;
    m_transcript.clear();
    m_pageLines.clear();
    return error == 0 ? 1 : SP_ERROR;
}

// Data is recorded in escaped form, not interpreted, and the result is the number of bytes taken,
// which is 0 for empty data.
int PrinterDevice::PassThrough(std::string_view bytes)
{
    if (!m_job)
        return SP_ERROR;
    EnsurePage();
    m_pageLines += "passthrough " + Quote(bytes) + "\n";
    return static_cast<int>(bytes.size());
}

void PrinterDevice::RecordText(int x, int y, std::string_view text)
{
    // Text drawn outside a job is silently left out of the record.
    if (!m_job)
        return;
    EnsurePage();
    m_pageLines += "text " + std::to_string(x) + " " + std::to_string(y) + " " + Quote(text) + "\n";
}

} // namespace vl::gdi
