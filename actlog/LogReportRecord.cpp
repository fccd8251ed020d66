#include "LogReportRecord.h"

namespace actlog {

namespace {
tagLOGREPORT* g_report = nullptr;  // owned by the report dialog, see the header
}

tagLOGREPORT* CurrentLogReport() { return g_report; }
void SetCurrentLogReport(tagLOGREPORT* record) { g_report = record; }

} // namespace actlog
