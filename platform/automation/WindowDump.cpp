/*
 * Writes a window tree as lines of text, walking depth first so that each window's line comes
 * before those of its bar parts, its list rows and its children. The focus is read once, before
 * the walk, and compared with each window, so a focus change during the dump cannot mark two
 * windows.
 */
#include "WindowDump.h"

#include "Lexer.h"

namespace vl::automation {

namespace {

std::string RectText(const PixelRect& r)
{
    return " [" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + "]";
}

void DumpWindow(ScriptTarget& target, HWND window, HWND focus, bool rects, int depth, std::vector<std::string>& lines)
{
    const std::optional<WindowFacts> facts = target.Describe(window);
    // A window destroyed since its parent listed it leaves no line, and its children are not
    // visited.
    if (!facts)
        return;
    // Two blanks a level: a grandchild of the root, at depth 2, is indented by four.
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    std::string line = indent + facts->className + " #" + std::to_string(facts->id) + " " + Quote(facts->text);
    if (!facts->visible)
        line += " hidden";
    if (!facts->enabled)
        line += " disabled";
    if (facts->checked)
        line += " checked";
    if (window == focus)
        line += " focused";
    if (rects)
        line += RectText(facts->rect);
    lines.push_back(std::move(line));
    for (const std::string& inner : facts->inner)
        lines.push_back(indent + "  " + inner);

    const Reading<std::vector<ListRow>> rows = target.ReadList(window);
    // A failed reading is not reported; the window just gets no row lines.
    if (rows.Ok()) {
        for (size_t i = 0; i < rows.Value().size(); ++i) {
            const ListRow& row = rows.Value()[i];
            std::string rowLine = indent + "  row " + std::to_string(i);
            for (const std::string& cell : row.cells)
                rowLine += " " + Quote(cell);
            if (row.stateImage)
                rowLine += " state " + std::to_string(row.stateImage);
            if (row.selected)
                rowLine += " selected";
            lines.push_back(std::move(rowLine));
        }
    }
    for (HWND child : target.Children(window))
        DumpWindow(target, child, focus, rects, depth + 1, lines);
}

} // namespace

std::vector<std::string> DumpWindowTree(ScriptTarget& target, HWND root, bool rects)
{
    std::vector<std::string> lines;
    DumpWindow(target, root, target.Focus(), rects, 0, lines);
    return lines;
}

} // namespace vl::automation
