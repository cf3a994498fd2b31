/*
 * Builds the activity CSV text in memory and writes it to the chosen path in one go. The header
 * line and the fields of each activity are two separate lists that must keep the same columns in
 * the same order, with the optional predecessor column last in both. Dates, amounts and lists are
 * made into text first, and each field is quoted just before it joins the line.
 */
#include "imex/csvexportengine.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "base/text.h"
#include "imex/csvquote.h"
#include "imex/exporteddates.h"
#include "imex/exportfile.h"
#include "model/activitymanager.h"
#include "projectfile/scheduletexts.h"

namespace qrvexp {

namespace {

const char kEol[] = "\r\n";

// Relationship types as the predecessor list writes them; nothing for an
// unset type.
const char* typeLetters(Relationship::Type type)
{
    switch (type) {
        case Relationship::StartToStart:
            return "SS";
        case Relationship::StartToFinish:
            return "SF";
        case Relationship::FinishToStart:
            return "FS";
        case Relationship::FinishToFinish:
            return "FF";
        default:
            return "";
    }
}

// Entries are joined as identifier, type letters and lag, with commas between them: a
// finish-to-start link from A10 with a lag of 2 and a start-to-start link from A20 without lag
// give "A10FS+2d,A20SS".
std::string predecessorList(const Activity& activity)
{
    std::string list;
    for (const Relationship& r : activity.predecessors()) {
        if (!list.empty())
            list += ',';
        // A relationship without a predecessor still gets its type and lag, only without an
        // identifier.
        if (r.getPredecessor())
            list += qrv::toUtf8(r.getPredecessor()->getId());
        list += typeLetters(r.getType());
        const int32_t lag = r.getLag().count;
        // A lag of zero is left out. to_string already writes the minus of a negative lag, so only
        // the plus has to be added.
        if (lag != 0)
            list += (lag > 0 ? "+" : "") + std::to_string(lag) + "d";
    }
    return list;
}

}  // namespace

std::string csvShortDate(const boost::posix_time::ptime& t)
{
    // Special values have no calendar date to take apart, so they must return before date() is
    // used.
    if (t.is_special())
        return {};
    const boost::gregorian::date d = t.date();
    char buffer[16];
    // 29 August 2012 becomes "08/29/12"; the century is dropped.
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%02d", int(d.month()), int(d.day()),
                  int(d.year() % 100));
    return buffer;
}

CsvExportEngine::CsvExportEngine(ProjectData* project, ExportOptions* options)
    : ExportEngine(project, options)
{
    // This check is what allows csvOptions() to cast the options without testing them again.
    if (!options || options->format() != ExportCsv)
        throw std::runtime_error("Export failure: Could not get the export options");
}

CsvExportEngine::CsvExportEngine(ProjectData* project) : ExportEngine(project, new CsvExportOptions)
{
}

const CsvExportOptions& CsvExportEngine::csvOptions() const
{
    // Both constructors leave CSV options here, one by checking the format and the other by
    // creating them.
    return static_cast<const CsvExportOptions&>(*options_);
}

bool CsvExportEngine::chooseFile()
{
    return chooseExportFile("Export CSV File...", "CSV Files|*.csv", ".csv");
}

bool CsvExportEngine::run()
{
    // The path stays empty until a file has been chosen, and nothing is written without one.
    if (path_.empty())
        return false;
    return writeExportFile(path_, fileText());
}

std::string CsvExportEngine::fileText() const
{
    // A switch missing from the map counts as off.
    const auto found = csvOptions().switches.find(ImExOption::TaskRelationships);
    const bool withPredecessors = found != csvOptions().switches.end() && found->second;

    // These names go out unquoted, so a new one must not contain a comma or a quote. Its place has
    // to match the place of its value in the field list below.
    std::string out =
        "Activity ID,Description,Original Duration,Remaining Duration,Percent Complete,"
        "Start Type,Start Date,Finish Type,Finish Date,Constraint Type,Constraint Date,"
        "Milestone,Cost Account,Budgeted Cost,Cost to Date";
    if (withPredecessors)
        out += ",Predecessors";
    out += kEol;

    const ActivityManager& schedule = exportedSchedule(project_);
    const MilestoneDays days(&exportedStorepoint(project_));
    // Fetched once for the whole export, then searched for each activity.
    std::vector<TreeAccount> accounts;
    schedule.listCostAccounts(accounts);
    std::vector<const Activity*> activities;
    schedule.listActivities(activities, true);
    for (const Activity* a : activities) {
        // Stays empty when no account has the activity's identifier, which leaves the column
        // blank.
        std::string account;
        for (const TreeAccount& t : accounts)
            if (t.id == a->getCostAccount()) {
                account = qrv::toUtf8(t.description);
                break;
            }
        const Constraint& constraint = a->getConstraint();
        // As soon as possible is treated as having no constraint, so both its type and its date
        // are written empty.
        const bool constrained = constraint.type != Constraint::AsSoonAsPossible;

        // One entry for each header column, in header order; a value left out here would shift the
        // columns after it.
        std::vector<std::string> fields = {
            qrv::toUtf8(a->getId()),
            qrv::toUtf8(a->getDescription()),
            std::to_string(a->duration().count) + "d",
            std::to_string(a->remainingDuration().count) + "d",
            generalText(a->percentComplete()) + "%",
            a->isStarted() ? "Actual" : "Early",
            csvShortDate(shownPeriod(days, *a, a->currentStart(), a->currentLast()).start),
            a->isFinished() ? "Actual" : "Early",
            csvShortDate(shownPeriod(days, *a, a->currentStart(), a->currentLast()).finish),
            constrained ? constraintTypeText(constraint.type) : std::string(),
            constrained ? csvShortDate(constraint.datetime) : std::string(),
            a->getType() == Activity::StartMilestone    ? "Start Milestone"
            : a->getType() == Activity::FinishMilestone ? "Finish Milestone"
                                                        : "",
            account,
            "$" + fixedText(a->totalCost(), 2),
            "$" + fixedText(a->billed(), 2),
        };
        // Added under the same condition as its header name, so header and lines keep the same
        // number of columns.
        if (withPredecessors)
            fields.push_back(predecessorList(*a));
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i)
                out += ',';
            // Each field passes through the quoting, as descriptions may hold any character and
            // the predecessor list has commas of its own.
            out += quoteCsvField(fields[i]);
        }
        out += kEol;
    }
    return out;
}

}  // namespace qrvexp
