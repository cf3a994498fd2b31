/*
 * Turns the shown schedule into one XER text and saves it. The constructor checks the options and
 * builds the work breakdown structure, which the project, WBS and task tables then read. Each
 * table writer collects its columns, makes a row context per item and writes the table at once.
 * The writers share one identifier allocator, so a row can refer to a row of another table by
 * number. The tree holds plain pointers to the schedule's activities, so these must stay in place
 * until the text is made.
 */
#include "imex/xerexportengine.h"

#include <deque>
#include <map>
#include <sstream>
#include <stdexcept>

#include "base/clock.h"
#include "base/text.h"
#include "imex/exportfile.h"
#include "imex/xerexportcolumns.h"
#include "imex/xerformat.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"

namespace qrvexp {

namespace {

// A group of activities sharing the values of the grouping codes down to
// it. Children are ordered by value text (and by code, for values that two
// codes share).
struct CodeGroup {
    // Only the activities that end at this group; those with a value for a further code sit in a
    // child.
    std::vector<const Activity*> activities;
    std::map<std::pair<wxString, wxString>, std::unique_ptr<CodeGroup>> children;
};

bool isNoValue(const wxString& value)
{
    // The two placeholder texts count as no value, so they do not become nodes of their own.
    return value.empty() || value == "<none>" || value == "<unassigned>";
}

}  // namespace

XerExportEngine::XerExportEngine(ProjectData* project, ExportOptions* options)
    : ExportEngine(project, options), xerOptions_(dynamic_cast<XerExportOptions*>(options))
{
    // The cast gives null for null options or options of another class, and the test then stops
    // before `options` is read.
    if (!xerOptions_ || options->format() != ExportXer)
        throw std::runtime_error("Export failure: Could not get the export options");
    obs_ = std::make_unique<char>(0);
    wbsRoot_ = buildWbs(project, xerOptions_->projectName, xerOptions_->wbsShortName,
                        xerOptions_->codesAsWbs);
}

XerExportEngine::~XerExportEngine() = default;

std::unique_ptr<XerWbsNode> XerExportEngine::buildWbs(ProjectData* project,
                                                      const wxString& projectName,
                                                      const wxString& wbsShortName, bool codesAsWbs)
{
    auto root = std::make_unique<XerWbsNode>();
    root->shortName = qrv::toUtf8(wbsShortName);
    root->name = qrv::toUtf8(projectName);

    const ActivityManager& schedule = exportedSchedule(project);
    // Stays empty without `codesAsWbs`, so all activities then land in the root. With it the
    // project must have an active layout.
    std::vector<wxString> codes;
    if (codesAsWbs)
        for (const CodeOption& option : project->activeLayout()->shownCodeOptions())
            codes.push_back(option.codeName());

    CodeGroup top;
    std::vector<const Activity*> activities;
    schedule.listActivities(activities, false);
    for (const Activity* a : activities) {
        const ActivityManager::CodeValues values = schedule.codeValuesOf(a);
        CodeGroup* group = &top;
        for (const wxString& code : codes) {
            const auto found = values.find(code);
            // A code without a value is skipped, not ended at: with codes Area and Phase, an
            // activity that has only Phase "P1" goes into a "P1" group directly below the root.
            // One group can therefore hold children of different codes, which is why the key
            // includes the code.
            if (found == values.end() || isNoValue(found->second))
                continue;
            // A reference to the map's slot, which operator[] creates empty on first use, so the
            // group made below is stored in the tree itself.
            std::unique_ptr<CodeGroup>& child = group->children[{found->second, code}];
            if (!child)
                child = std::make_unique<CodeGroup>();
            group = child.get();
        }
        group->activities.push_back(a);
    }

    // Copies the groups into nodes level by level. Pointers to queued nodes stay good while
    // `children` grows, because the vector moves the unique_ptrs and not the nodes.
    std::deque<std::pair<const CodeGroup*, XerWbsNode*>> queue{{&top, root.get()}};
    while (!queue.empty()) {
        // Copied, not bound by reference, since pop_front destroys the queue's element.
        const auto [group, node] = queue.front();
        queue.pop_front();
        node->activities = group->activities;
        // Numbering restarts below each parent, so siblings are named "1", "2" and so on in value
        // order.
        int number = 1;
        for (const auto& [key, child] : group->children) {
            auto made = std::make_unique<XerWbsNode>();
            made->parent = node;
            made->shortName = std::to_string(number++);
            made->name = qrv::toUtf8(key.first);
            // Must come before the move below, after which `made` is null.
            queue.emplace_back(child.get(), made.get());
            node->children.push_back(std::move(made));
        }
    }
    return root;
}

bool XerExportEngine::chooseFile()
{
    return chooseExportFile("Export XER File...", "XER Files|*.xer", ".xer");
}

bool XerExportEngine::run()
{
    if (path_.empty())
        return false;
    return writeExportFile(path_, fileText());
}

std::string XerExportEngine::fileText()
{
    // The order of the tables is also the order in which identifiers are handed out, so moving a
    // table changes the numbers in the file.
    std::ostringstream out;
    bool ok = writeHeader(out);
    ok = writeCalendars(out) && ok;
    ok = writeProject(out) && ok;
    ok = writeWbs(out) && ok;
    ok = writeTasks(out) && ok;
    ok = writeRelationships(out) && ok;
    ok = writeObs(out) && ok;
    out << "%E";
    return out.str();
}

XerRowContext XerExportEngine::row(uint32_t items) const
{
    // Fills what the engine itself knows; the caller sets the activity, relationship, calendar and
    // node, which stay null or default here even when `items` names them.
    XerRowContext row;
    row.items = items;
    // The method is const, yet the cells take new identifiers when the table is written. The row
    // points at the engine's allocator and must not outlive it.
    row.ids = const_cast<XerIdAllocator*>(&ids_);
    row.project = project_;
    if (items & XerStorepoint)
        row.storepoint = &exportedStorepoint(project_);
    if (items & XerObs)
        row.obs = obs_.get();
    return row;
}

bool XerExportEngine::writeHeader(std::ostream& out)
{
    const std::string today = qrvimp::formatXerDate(boost::posix_time::ptime(qrv::today()), false);
    out << "ERMHDR\t5.0.0\t" << today
        << "\tProject\tadmin\tPrimavera Admin\tERPM\tPrmConvert\tUSD\r\n";
    return true;
}

bool XerExportEngine::writeCalendars(std::ostream& out)
{
    XerTable table("CALENDAR");
    for (const XerColumn& column : xerCalendarColumns())
        table.addColumn(column);
    for (const auto& calendar : exportedSchedule(project_).calendars()) {
        XerRowContext r = row(XerCalendar | XerStorepoint | XerProject);
        r.calendar = calendar;
        table.addRow(r);
    }
    table.write(out);
    return true;
}

bool XerExportEngine::writeProject(std::ostream& out)
{
    XerTable table("PROJECT");
    for (const XerColumn& column : xerProjectColumns())
        table.addColumn(column);
    XerRowContext r = row(XerCalendar | XerStorepoint | XerProject | XerWbsNodeItem);
    r.calendar = exportedSchedule(project_).getDefaultCalendar();
    // The root node stands for the project: its short name becomes proj_short_name.
    r.wbsNode = wbsRoot_.get();
    table.addRow(r);
    table.write(out);
    return true;
}

namespace {

// The nodes breadth first from the root.
std::vector<const XerWbsNode*> breadthFirst(const XerWbsNode& root)
{
    std::vector<const XerWbsNode*> nodes{&root};
    // The list serves as its own queue. It is walked by index because push_back may move its
    // storage, which would break an iterator.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (const auto& child : nodes[i]->children)
            nodes.push_back(child.get());
    return nodes;
}

}  // namespace

bool XerExportEngine::writeWbs(std::ostream& out)
{
    XerTable table("PROJWBS");
    for (const XerColumn& column : xerWbsColumns())
        table.addColumn(column);
    // Breadth first puts a parent's row ahead of its children's rows.
    for (const XerWbsNode* node : breadthFirst(*wbsRoot_)) {
        XerRowContext r = row(XerProject | XerObs | XerWbsNodeItem);
        r.wbsNode = node;
        table.addRow(r);
    }
    table.write(out);
    return true;
}

bool XerExportEngine::writeTasks(std::ostream& out)
{
    XerTable table("TASK");
    for (const XerColumn& column : xerTaskColumns())
        table.addColumn(column);
    const ActivityManager& schedule = exportedSchedule(project_);
    // Rows follow the order of the WBS nodes. buildWbs places each listed activity in one node, so
    // it is written once per listing.
    for (const XerWbsNode* node : breadthFirst(*wbsRoot_))
        for (const Activity* activity : node->activities) {
            XerRowContext r = row(XerActivity | XerCalendar | XerProject | XerWbsNodeItem);
            r.activity = activity;
            r.calendar = schedule.calendarOf(activity);
            r.wbsNode = node;
            table.addRow(r);
        }
    table.write(out);
    return true;
}

bool XerExportEngine::writeRelationships(std::ostream& out)
{
    XerTable table("TASKPRED");
    for (const XerColumn& column : xerRelationshipColumns())
        table.addColumn(column);
    std::vector<Relationship> relationships;
    exportedSchedule(project_).listRelationships(relationships);
    for (const Relationship& relationship : relationships) {
        XerRowContext r = row(XerRelationship | XerStorepoint | XerProject);
        r.relationship = relationship;
        table.addRow(r);
    }
    table.write(out);
    return true;
}

bool XerExportEngine::writeObs(std::ostream& out)
{
    XerTable table("OBS");
    for (const XerColumn& column : xerObsColumns())
        table.addColumn(column);
    // Uses the same `obs_` address as the PROJWBS rows, so this row gets the identifier they
    // already refer to.
    table.addRow(row(XerObs));
    table.write(out);
    return true;
}

}  // namespace qrvexp
