// The project header and the WBS tree of an XER file.
#include <algorithm>

#include <glog/logging.h>
#include <wx/filename.h>

#include "base/clock.h"
#include "base/text.h"
#include "imex/xerdatabase.h"
#include "imex/xerimportengine.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"

namespace qrvimp {

namespace {

// One WBS node on the walk's stack.
struct WbsItem {
    uint32_t id;
    wxString name;
    int32_t level;
};

// A date of the header; nothing for a missing or unreadable one, which is
// noted with what is taken instead.
std::optional<boost::posix_time::ptime> headerDate(const XerStatement& row, int column,
                                                   const char* name, const char* instead,
                                                   ImportProblems& problems)
{
    const std::optional<std::string_view> text = row.text(column);
    if (!text)
        return std::nullopt;
    try {
        const boost::posix_time::ptime t = parseXerDateTime(*text);
        if (!t.is_special())
            return t;
    } catch (const std::runtime_error&) {
    }
    problems.add(wxString::Format("PROJECT: %s \"%s\" is not a date; %s is taken", name,
                                  row.wxText(column), instead));
    return std::nullopt;
}

}  // namespace

bool XerImportEngine::importProject()
{
    LayoutData& active = layout();
    active.setStatusOnCurrent(true);
    Storepoint& sp = storepoint();
    const boost::posix_time::ptime today(qrv::today());

    wxString title = "XER import";
    wxString description = "XER import from " + wxFileName(filePath_).GetFullName();
    boost::posix_time::ptime start = today;
    // Unset unless the file states it: the import's end then takes the
    // one the file's progress implies.
    boost::posix_time::ptime dataDate;

    // Reads the header from a statement's first row: its dates, and the
    // project's name when the row gives one.
    enum class Header { Read, NoRow, Failed };
    const auto readHeader = [&](XerStatement& header) {
        if (!header.prepared())
            return Header::NoRow;
        const XerStatement::Step step = header.step();
        if (step == XerStatement::Step::Error)
            return Header::Failed;
        if (step == XerStatement::Step::Done)
            return Header::NoRow;
        if (header.text(2)) {
            title = header.wxText(2);
            description = title;
        }
        if (const auto t = headerDate(header, 1, "plan_start_date", "today", problems_))
            start = *t;
        if (const auto t = headerDate(header, 0, "last_recalc_date",
                                      "the data date its progress implies", problems_))
            dataDate = *t;
        return Header::Read;
    };

    // The first project of the file, named by its project node. Without an
    // order the join would hand back whichever node the query planner
    // meets first, which need not be the project's.
    XerStatement header(*database_,
                        "SELECT last_recalc_date, plan_start_date, wbs_name FROM PROJECT, PROJWBS "
                        "USING(proj_id) ORDER BY PROJECT.rowid, proj_node_flag IS NOT 'Y', "
                        "PROJWBS.rowid LIMIT 1");
    Header read = readHeader(header);
    if (read == Header::NoRow) {
        // No project has a WBS node (a calendar file, a file cut short):
        // the first project row still states the project's dates, and its
        // short name, where the file gives one, is all it says of a name.
        XerStatement named(*database_,
                           "SELECT last_recalc_date, plan_start_date, proj_short_name FROM "
                           "PROJECT ORDER BY rowid LIMIT 1");
        XerStatement unnamed(*database_,
                             "SELECT last_recalc_date, plan_start_date, NULL FROM PROJECT ORDER "
                             "BY rowid LIMIT 1");
        read = readHeader(named.prepared() ? named : unnamed);
    }
    if (read == Header::Failed)
        return true;  // the header stays as it was
    project_->setTitle(title);
    project_->setDescription(description);
    // The file tells when the schedule was planned, not when this project
    // came to be: it is made today.
    project_->setCreationTime(today);
    sp.setProjectStart(start);
    sp.dataDate = dataDate;
    sp.proposedDataDate = dataDate;
    return true;
}

bool XerImportEngine::importWbs()
{
    XerStatement roots(*database_,
                       "SELECT wbs_id, wbs_name FROM PROJWBS WHERE proj_node_flag='Y' ORDER BY "
                       "seq_num DESC");
    if (!roots.prepared())
        return true;

    std::vector<WbsItem> stack;
    // Reads a node row; a row without a usable wbs_id is passed over.
    const auto readItem = [this](const XerStatement& row, int32_t level) -> std::optional<WbsItem> {
        const std::optional<std::string_view> idText = row.text(0);
        const std::optional<uint32_t> id = idText ? parseXerId(*idText) : std::nullopt;
        if (!id) {
            problems_.add("PROJWBS: a WBS node with the wbs_id \"" + row.wxText(0) +
                          "\" is not read");
            return std::nullopt;
        }
        return WbsItem{*id, row.wxText(1), level};
    };

    for (XerStatement::Step step; (step = roots.step()) != XerStatement::Step::Done;) {
        if (step == XerStatement::Step::Error)
            return false;
        if (auto item = readItem(roots, 1))
            stack.push_back(*item);
    }

    XerStatement children(*database_,
                          "SELECT wbs_id, wbs_name FROM PROJWBS WHERE parent_wbs_id=? ORDER BY "
                          "seq_num DESC, wbs_id DESC");
    if (!children.prepared())
        return false;

    ActivityManager& activities = schedule();
    std::unordered_map<uint32_t, uint32_t> parents;
    // The wbs_ids from the project node down to the node being visited:
    // a child that is already on it would make the walk go round forever.
    std::vector<uint32_t> path;
    // A node met again at the same level (a wbs_id written in two rows)
    // has the same children as before: they are not walked again, which
    // keeps a file of repeated rows from multiplying the walk.
    std::set<std::pair<uint32_t, int32_t>> expanded;

    while (!stack.empty()) {
        const WbsItem item = stack.back();
        stack.pop_back();
        const wxString code = wxString::Format("WBS Level %d", item.level);
        activities.addActivityCode(code);
        activities.addActivityCodeValue(code, item.name);
        wbsCodes_[item.id] = {code, item.name};

        path.resize(std::size_t(item.level - 1));
        path.push_back(item.id);
        if (!expanded.insert({item.id, item.level}).second)
            continue;

        const std::string parentText = std::to_string(item.id);
        children.reset();
        children.clearBindings();
        children.bindText(1, parentText);
        for (XerStatement::Step step; (step = children.step()) != XerStatement::Step::Done;) {
            if (step == XerStatement::Step::Error)
                return false;
            std::optional<WbsItem> child = readItem(children, item.level + 1);
            if (!child)
                continue;
            if (std::find(path.begin(), path.end(), child->id) != path.end()) {
                LOG(ERROR) << "WBS node " << child->id << " is its own ancestor; the WBS walk "
                           << "does not go round that loop";
                problems_.add(wxString::Format("PROJWBS: WBS node %u is its own ancestor",
                                               unsigned(child->id)));
                continue;
            }
            parents[child->id] = item.id;
            stack.push_back(*child);
        }
    }

    for (const auto& entry : wbsCodes_) {
        std::unordered_set<uint32_t>& ancestors = wbsParents_[entry.first];
        for (auto up = parents.find(entry.first); up != parents.end();
             up = parents.find(up->second)) {
            // Rows written twice under different parents can still tie the
            // recorded parents into a ring.
            if (up->second == entry.first || !ancestors.insert(up->second).second)
                break;
        }
    }

    layout().syncCodeOptions();
    return true;
}

}  // namespace qrvimp
