// The table and data forms: one row per session of the range, its cells in column order.
#include "ReportBuilders.h"

#include "LogFiles.h"
#include "LogScanner.h"

#include "vllogstrings.h"

#include <iterator>
#include <span>

namespace actlog {

namespace {

// Text0 to Text3 must stay next to each other and in this order: Value takes the distance from
// Text0 as the index into Session::texts, and AppendCell tests them as a range.
enum class Cell { StartDate, StartTime, EndDate, EndTime, Duration, Text0, Text1, Text2, Text3, Details };

// Ties what fills a column to the switch that turns it on and to its heading. Columns can share a
// switch, as the two start cells do.
struct Column {
    Cell cell;
    int index;    // the column switch
    int heading;  // into ReportTexts::headings
};
constexpr Column kHostColumns[] = {
    {Cell::StartDate, LOGSW_START, 0},      {Cell::StartTime, LOGSW_START, 1},
    {Cell::EndDate, LOGSW_END, 2},          {Cell::EndTime, LOGSW_END, 3},
    {Cell::Duration, LOGSW_END, 4},         {Cell::Text0, LOGSW_HOST_INFO1, 5},
    {Cell::Text1, LOGSW_HOST_START, 6},     {Cell::Text2, LOGSW_HOST_INFO2, 7},
    {Cell::Text3, LOGSW_HOST_REASON, 8},
};
// Table order is output order. The result text comes last, and AppendCell leaves it unpadded and
// uncut outside the quoted form, which would upset the alignment of a column after it.
constexpr Column kRemoteColumns[] = {
    {Cell::StartDate, LOGSW_START, 0},        {Cell::StartTime, LOGSW_START, 1},
    {Cell::EndDate, LOGSW_END, 2},            {Cell::EndTime, LOGSW_END, 3},
    {Cell::Duration, LOGSW_END, 4},           {Cell::Text0, LOGSW_REMOTE_TARGET, 9},
    {Cell::Text1, LOGSW_REMOTE_INFO1, 10},    {Cell::Text2, LOGSW_REMOTE_INFO2, 11},
    {Cell::Details, LOGSW_DETAILS, 12},       {Cell::Text3, LOGSW_REMOTE_RESULT, 13},
};
// The keywords of the text cells Text0 to Text3, by side.
constexpr UINT kHostTextWords[4] = {IDS_LOGW_INFO1, IDS_LOGW_HOST_START_TEXT, IDS_LOGW_INFO2, IDS_LOGW_HOST_REASON};
// Entry 0 is the keyword whose value goes to Session::texts[0], and so on, so the order must match
// the Text cells of the columns above.
constexpr UINT kRemoteTextWords[4] = {IDS_LOGW_REMOTE_TARGET, IDS_LOGW_INFO1, IDS_LOGW_INFO2, IDS_LOGW_REMOTE_RESULT};

// The session being gathered from the log. endText and end count only while ended is true; a new
// session leaves the earlier values in them.
struct Session {
    std::string startText, endText;
    Stamp start{}, end{};
    bool ended = false;
    std::string texts[4];
    int details = 0;
};

// Formats sessions as rows at the end of a string it does not own; the record, the texts and that
// string must outlive it. For a table, TitleAndHeading comes before the first Row.
class RowWriter {
public:
    RowWriter(const ReportJob& job, const ReportTexts& texts, std::string& out)
        : m_record(*job.record), m_form(job.form), m_host(job.side == ReportSide::Host), m_texts(texts), m_out(out)
    {
        if (m_host)
            m_columns = {kHostColumns, std::size(kHostColumns)};
        else
            m_columns = {kRemoteColumns, std::size(kRemoteColumns)};
        // The 1440 time texts are made once here, so that rows just look them up.
        for (int minute = 0; minute < kMinutesPerDay; ++minute)
            AppendTime(m_times[minute], Stamp{0, 0, 0, minute / 60, minute % 60}, m_texts.halves);
    }

    void TitleAndHeading()
    {
        std::string start, end;
        AppendDate(start, FieldText(m_record.szStartDate, sizeof m_record.szStartDate));
        AppendDate(end, FieldText(m_record.szEndDate, sizeof m_record.szEndDate));
        // The title's format takes three texts in order: a blank, the start date and the end date.
        // The headings follow without separators, so their spacing lies in the resource texts.
        AppendFormatted(m_out, m_texts.title, {" ", start, end});
        for (const Column& c : m_columns) {
            if (SwitchOn(m_record, c.index))
                m_out.append(m_texts.headings[c.heading]);
        }
        m_out.append("\r\n\r\n");
    }

    void Row(const Session& s)
    {
        // A position rather than a pointer, since the string may move as it grows. Nothing is
        // handed to the file within a row, so the position stays right.
        const size_t rowStart = m_out.size();
        bool first = true;
        for (const Column& c : m_columns) {
            const bool on = SwitchOn(m_record, c.index);
            // Tables and remote rows leave out a column that is off. In a host data row it still
            // leaves its blank: with the start switch off, two blanks come before the end date's
            // place.
            if (m_form == ReportForm::Table || !m_host) {
                if (on)
                    AppendCell(c.cell, s);
            } else {
                // Host data rows keep every cell's place: a blank between each two.
                if (!first)
                    m_out += ' ';
                if (on)
                    AppendCell(c.cell, s);
            }
            first = false;
        }
        // AppendCell puts a comma before each quoted remote cell, so the leading one is taken off
        // here, whichever column comes first.
        if (m_form == ReportForm::DataQuoted && !m_host && m_out.size() > rowStart && m_out[rowStart] == ',')
            m_out.erase(rowStart, 1);
        m_out.append(m_host ? "\r\n" : " \r\n");
    }

private:
    static constexpr int kMinutesPerDay = 24 * 60;

    // 13:05 reads entry 785 (13 * 60 + 5); the hour must be 0 to 23 and the minute 0 to 59.
    std::string_view TimeText(const Stamp& stamp) const { return m_times[stamp.hour * 60 + stamp.minute]; }

    // The cell's text: a session's text as it is, the others made in `v`.
    std::string_view Value(Cell cell, const Session& s, std::string& v) const
    {
        v.clear();
        switch (cell) {
        case Cell::StartDate: AppendDate(v, s.startText); break;
        case Cell::StartTime: return TimeText(s.start);
        // Without an end line the end date, end time and duration are empty, so leftovers of an
        // earlier session do not show.
        case Cell::EndDate: if (s.ended) AppendDate(v, s.endText); break;
        case Cell::EndTime: return s.ended ? TimeText(s.end) : std::string_view();
        case Cell::Duration: if (s.ended) AppendDuration(v, s.start, s.end); break;
        case Cell::Details: AppendDigits(v, s.details, 3); break;
        default:
            return s.texts[static_cast<int>(cell) - static_cast<int>(Cell::Text0)];
        }
        return v;
    }

    void AppendCell(Cell cell, const Session& s)
    {
        // The view may point into m_value, so it has to be used up before the next cell is made.
        const std::string_view value = Value(cell, s, m_value);
        const bool text = cell >= Cell::Text0 && cell <= Cell::Text3;
        const bool remoteTarget = !m_host && cell == Cell::Text0;
        const bool remoteResult = !m_host && cell == Cell::Text3;
        if (m_form == ReportForm::DataQuoted) {
            // The start date opens a host row and takes no comma, as Row strips a leading comma
            // from remote rows alone.
            if (!(m_host && cell == Cell::StartDate))
                m_out += ',';
            m_out += '"';
            std::string_view rest = value;
            // Doubles the quotes inside a value, so that a"b comes out as "a""b". Each turn copies
            // up to and including a quote, adds a second one and goes on behind it.
            for (size_t quote; (quote = rest.find('"')) != std::string_view::npos; rest.remove_prefix(quote + 1)) {
                m_out.append(rest.substr(0, quote + 1));
                m_out += '"';
            }
            m_out.append(rest);
            m_out += '"';
            return;
        }
        if (cell == Cell::Details) {
            // Two blanks, three digits and five blanks make 10 columns; a count above 999 widens
            // the cell.
            m_out.append("  ");
            m_out.append(value);
            m_out.append("     ");
            return;
        }
        if (remoteResult) {
            m_out.append(value);
            return;
        }
        if (m_form == ReportForm::Table) {
            // Longer values are cut; with the blank after it, a text cell takes 41 columns and
            // another cell 11.
            AppendPadded(m_out, value, text ? 40 : 10);
            m_out += ' ';
            return;
        }
        // Fixed data.
        if (remoteTarget) {
            AppendPadded(m_out, value, 40);
            m_out += ' ';
            return;
        }
        // With these two blanks the start time takes 22 columns, the other cells that end up here
        // 20.
        if (cell == Cell::StartTime)
            m_out.append("  ");
        AppendPadded(m_out, value, 20);
    }

    const tagLOGREPORT& m_record;
    ReportForm m_form;
    bool m_host;
    const ReportTexts& m_texts;
    std::string& m_out;
    std::span<const Column> m_columns;
    std::string m_value;
    std::string m_times[kMinutesPerDay];  // the time cell of each minute of the day
};

} // namespace

// Follows the log with one session at a time: a start line opens it, keyword lines fill its texts
// and an end line writes its row. A host session without an end line gives no row, a remote one
// does.
void BuildSessionReport(LineReader& log, const ReportJob& job, const tagLOGWORDS& words,
                        const ReportTexts& texts, PieceWriter& file)
{
    // The writer's string stays the same object when a piece is handed over, so RowWriter can hold
    // this reference for the whole report.
    std::string& out = file.Text();
    const tagLOGREPORT& record = *job.record;
    const std::string_view startDate = FieldText(record.szStartDate, sizeof record.szStartDate);
    const std::string_view endDate = FieldText(record.szEndDate, sizeof record.szEndDate);
    const bool host = job.side == ReportSide::Host;
    const bool countDetails = SwitchOn(record, LOGSW_DETAILS);
    const LogScanner scanner(words);
    std::string_view textWords[4];
    for (size_t i = 0; i < 4; ++i)
        textWords[i] = scanner.Word(host ? kHostTextWords[i] : kRemoteTextWords[i]);

    RowWriter rows(job, texts, out);
    if (job.form == ReportForm::Table)
        rows.TitleAndHeading();

    Session session;
    bool open = false, inRange = false;
    // Remote sessions without an end line still get their row, with empty end cells.
    auto closeOpenRemote = [&] {
        if (!host && open && inRange)
            rows.Row(session);
        open = false;
    };
    ForEachReportLine(log, scanner, file, [&](const ScannedLine& scanned) {
        const LogLine& parts = scanned.parts;
        switch (scanned.role) {
        case LineRole::SessionStart:
            // Has to run before the fields below are overwritten, as it may still write the
            // previous session.
            closeOpenRemote();
            open = true;
            // The start line alone decides: a session that begins in the range counts even if it
            // ends after it.
            inRange = DateInRange(parts.value, startDate, endDate);
            session.startText.assign(parts.value);
            session.start = scanned.stamp;
            session.ended = false;
            session.details = 0;
            for (std::string& text : session.texts)
                text.clear();
            break;
        case LineRole::SessionEnd:
            if (open && inRange) {
                session.endText.assign(parts.value);
                session.end = scanned.stamp;
                session.ended = true;
                rows.Row(session);
            }
            // A second end line then finds no open session and writes nothing.
            open = inRange = false;
            break;
        case LineRole::DetailStart:
            if (open && inRange && countDetails)
                ++session.details;
            break;
        case LineRole::Keyword:
            if (!open)
                break;
            for (size_t i = 0; i < 4; ++i) {
                if (SameWord(parts.keyword, textWords[i])) {
                    // A keyword that comes again in the same session replaces the earlier value.
                    session.texts[i].assign(parts.value);
                    break;
                }
            }
            break;
        default:
            break;
        }
    });
    // The last session has no later start line to close it, so an unfinished remote one gets its
    // row here.
    closeOpenRemote();
}

} // namespace actlog
