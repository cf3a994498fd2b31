/*
 * Writes a project as plain text: a heading, the project's figures, the messages, then one row per
 * activity with '|' between the cells. The columns are settled once, and the headings and the
 * activities go through the same row function, so they line up. Cell texts come from the layout's
 * table manager, except the constraint's date, which is formatted here. Line breaks in a cell are
 * escaped, so that an activity takes exactly one line and a diff of two tables compares activity
 * with activity.
 */
#include "kepttable.h"

#include <algorithm>
#include <optional>

#include "calendar/calendar.h"
#include "layout/columnkind.h"
#include "layout/layoutdata.h"
#include "layout/projectfinish.h"
#include "layout/tablemanager.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"

namespace kept {

namespace {

std::string utf8(const wxString& text)
{
    return std::string(text.ToUTF8());
}

// One column of the written table: a cell of the table's own, or the
// constraint's date, which the table has no column for.
struct TextColumn {
    std::string heading;
    // The least width in characters, not a limit: a longer cell is written whole and pushes the
    // rest of its row to the right.
    std::size_t width;
    // Empty only for the constraint's date, which tableText then works out itself.
    std::optional<Column> cell;
};

// The order, headings and widths here shape every table that shows a schedule, so a change to one
// of them changes all those kept files.
std::vector<TextColumn> fixedColumns()
{
    const auto cell = [](const char* heading, std::size_t width, ColumnKind kind) {
        return TextColumn{heading, width, Column(kind)};
    };
    constexpr std::size_t kDate = 11;  // "Unscheduled"
    constexpr std::size_t kSpan = 4;
    return {
        cell("ID", 6, ColumnKind::Id),
        cell("Type", 16, ColumnKind::ActivityType),
        cell("Start", kDate, ColumnKind::CurrentStart),
        cell("Finish", kDate, ColumnKind::CurrentFinish),
        cell("ES", kDate, ColumnKind::EarlyStart),
        cell("EF", kDate, ColumnKind::EarlyFinish),
        cell("LS", kDate, ColumnKind::LateStart),
        cell("LF", kDate, ColumnKind::LateFinish),
        cell("AS", kDate, ColumnKind::ActualStart),
        cell("AF", kDate, ColumnKind::ActualFinish),
        cell("OD", kSpan, ColumnKind::OriginalDuration),
        cell("RD", kSpan, ColumnKind::RemainingDuration),
        cell("DAC", kSpan, ColumnKind::DurationAtCompletion),
        cell("AD", kSpan, ColumnKind::ActualDuration),
        cell("PC", 7, ColumnKind::PercentComplete),
        cell("TF", kSpan, ColumnKind::TotalFloat),
        cell("FF", kSpan, ColumnKind::FreeFloat),
        cell("Constraint", 17, ColumnKind::Constraint),
        TextColumn{"CD", kDate, std::nullopt},
        cell("Calendar", 30, ColumnKind::Calendar),
    };
}

// The fixed set, then what else the layout shows (the columns that show
// nothing of an activity left out), then the description.
std::vector<TextColumn> columnsOf(const LayoutData& layout)
{
    std::vector<TextColumn> columns = fixedColumns();
    // Looks at `columns` as it grows, so a column the layout shows twice is added once.
    const auto has = [&columns](const Column& c) {
        return std::any_of(columns.begin(), columns.end(),
                           [&c](const TextColumn& t) { return t.cell && *t.cell == c; });
    };
    for (const ViewableColumn& shown : layout.tableManager().columns()) {
        const ColumnKind kind = shown.column.kind;
        // The description is passed over here because it is added after the loop, as the last
        // column.
        if (kind == ColumnKind::Storepoint || kind == ColumnKind::Blank ||
            kind == ColumnKind::Unassigned || kind == ColumnKind::Description || has(shown.column))
            continue;
        // Activity codes share one kind, so the kind's name would not tell two of them apart; the
        // column's extra text does.
        const std::string heading = kind == ColumnKind::ActivityCode
                                        ? "Code " + utf8(shown.column.extra)
                                        : utf8(columnKindName(kind));
        // At least 8 wide: with the extra text "AREA" the heading "Code AREA" has nine characters
        // and gets 9, while a shorter heading gets 8.
        columns.push_back(
            TextColumn{heading, std::max<std::size_t>(heading.size(), 8), shown.column});
    }
    // Width 0 will do, as row does not pad the last column. Being last, a long description moves
    // no other cell.
    columns.push_back(TextColumn{"Description", 0, Column(ColumnKind::Description)});
    return columns;
}

// A cell on one line: line breaks and tabs shown as escapes.
std::string oneLine(const wxString& text)
{
    std::string out;
    // Going byte by byte is enough: in UTF-8 the bytes of a character beyond ASCII are all 0x80 or
    // above, so none is taken for a break or a tab.
    for (char c : utf8(text)) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

// Pads by characters, not bytes, so that a name with accents keeps its
// column.
std::string padded(const std::string& text, std::size_t width)
{
    std::size_t characters = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted. "Café" has five bytes
    // but counts four, so at width 6 it gets two spaces.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++characters;
    // The comparison comes first because the subtraction is unsigned and would wrap for a text
    // longer than the width.
    return characters >= width ? text : text + std::string(width - characters, ' ');
}

// Needs one cell for each column, in the same order, since cells are picked by the column's index.
std::string row(const std::vector<TextColumn>& columns, const std::vector<std::string>& cells)
{
    std::string line;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            line += "|";
        line += i + 1 < columns.size() ? padded(cells[i], columns[i].width) : cells[i];
    }
    // Takes off the spaces the last cell itself ends in. With an empty last cell the line ends in
    // '|', and the padding before it stays.
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line + "\n";
}

// A date that formats to nothing is written as "(none)", so the line is there in any case.
std::string dateLine(const ProjectData& project, const char* label,
                     const boost::posix_time::ptime& t)
{
    const wxString text = project.formatDate(t);
    return std::string(label) + ": " + (text.empty() ? std::string("(none)") : utf8(text)) + "\n";
}

}  // namespace

std::string messagesText(const std::vector<Shown>& messages)
{
    if (messages.empty())
        return "  (none)\n";
    std::string out;
    for (const Shown& m : messages) {
        out += "  [" + m.caption + "]";
        std::size_t from = 0;
        bool first = true;
        // With <= an empty message still gets one pass, which ends the caption's line. A text that
        // ends in a line break gives an empty line in the same way.
        while (from <= m.message.size()) {
            std::size_t end = m.message.find('\n', from);
            if (end == std::string::npos)
                end = m.message.size();
            const std::string line = m.message.substr(from, end - from);
            // The caption "Note" with the text "A", a break and "B" gives "  [Note] A" and then "
            // B". An empty line gets no indent, so it leaves no spaces at the line's end.
            out += line.empty() ? "\n" : (first ? " " : "    ") + line + "\n";
            first = false;
            // After the last line this is past the size, which ends the loop.
            from = end + 1;
        }
        if (!m.answer.empty())
            out += "    (answered " + m.answer + ")\n";
    }
    return out;
}

std::string tableText(const ProjectData& project, const std::string& heading,
                      const std::vector<Shown>& messages)
{
    std::string out = heading + "\n\n";
    const LayoutData* layout = project.activeLayout();
    // The shared pointer is held to the end of the function, so the storepoint stays alive while
    // `schedule`, a plain pointer obtained from it, is in use.
    const std::shared_ptr<Storepoint> storepoint = layout ? layout->getStorepoint() : nullptr;
    const ActivityManager* schedule = storepoint ? storepoint->activityManager() : nullptr;

    out += "Title: " + oneLine(project.title()) + "\n";
    // Without a storepoint `schedule` is null as well, so below this check the layout, storepoint
    // and schedule can all be used.
    if (!layout || !schedule) {
        out += "No schedule is shown.\n";
        // The messages are written here too, as they may tell why there is no schedule.
        out += "Messages:\n" + messagesText(messages);
        return out;
    }
    out += "Layout: " + utf8(layout->getName()) + "\n";
    out += "Storepoint: " + utf8(storepoint->getName()) + "\n";
    out += "Base unit: " + utf8(project.baseUnitName()) + "\n";
    out += dateLine(project, "Project start", storepoint->projectStart());
    out += dateLine(project, "Data date", storepoint->dataDate);
    // The proposed date is read only while updating; otherwise the line says no, so the figures
    // keep the same number of lines.
    out += project.isUpdating() ? dateLine(project, "Updating to", storepoint->proposedDataDate)
                                : std::string("Updating: no\n");
    out += dateLine(project, "Project finish", projectLastMoment(layout->scheduleDates()));
    const auto calendar = schedule->getDefaultCalendar();
    out += "Default calendar: " + (calendar ? calendar->getName() : std::string("(none)")) + "\n";
    out += "Activities: " + std::to_string(schedule->activityCount()) + "\n";
    out += "Messages:\n" + messagesText(messages) + "\n";

    const std::vector<TextColumn> columns = columnsOf(*layout);
    std::vector<std::string> headings;
    for (const TextColumn& c : columns)
        headings.push_back(c.heading);
    out += row(columns, headings);

    std::vector<const Activity*> activities;
    schedule->listActivities(activities, true);
    const TableManager& table = layout->tableManager();
    for (const Activity* a : activities) {
        std::vector<std::string> cells;
        for (const TextColumn& c : columns) {
            if (c.cell) {
                cells.push_back(oneLine(table.cellText(*c.cell, storepoint, *a).text));
                continue;
            }
            // The constraint's date as the editor shows it: for a
            // constraint that has one.
            const Constraint& constraint = a->getConstraint();
            const bool dated = constraint.type != Constraint::AsSoonAsPossible &&
                               constraint.type != Constraint::AsLateAsPossible;
            // A constraint without a date still adds an empty cell, or the cells after it would
            // move one column to the left.
            cells.push_back(dated ? oneLine(project.formatDate(constraint.datetime))
                                  : std::string());
        }
        out += row(columns, cells);
    }
    return out;
}

}  // namespace kept
