#include "imex/csvimportengine.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include <glog/logging.h>
#include <wx/translation.h>

#include "base/clock.h"
#include "base/legacytext.h"
#include "base/notifier.h"
#include "base/text.h"
#include "calendar/calendar.h"
#include "imex/atcompletion.h"
#include "imex/csvrecords.h"
#include "imex/importedschedule.h"
#include "imex/importui.h"
#include "imex/textfile.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/activityorder.h"
#include "model/activitytimeeditor.h"
#include "model/defaultcalendars.h"
#include "model/storepoint.h"
#include "project/projectdata.h"

namespace qrvimp {

namespace {

boost::posix_time::ptime todayMidnight()
{
    return boost::posix_time::ptime(qrv::today());
}

// The sign of the number a duration text that converted states: -1, 0 or
// 1. Such a text is a sign, digits with a point, and a unit word, so the
// number ends at the first other character.
int statedSign(const std::string& text)
{
    for (char c : text) {
        if (c >= '1' && c <= '9')
            return text[0] == '-' ? -1 : 1;
        if (c != '0' && c != '.' && c != '+' && c != '-')
            break;
    }
    return 0;
}

// A duration the file states as some work, shorter than the half day that
// rounds to one ("2h", "30mi"), still works on its day: it keeps that day,
// where none would make a task of no length (or a task with work left a
// task with nothing left). Only a stated 0 is nothing.
schedule::BaseSpan keepingItsDay(const schedule::BaseSpan& span, const std::string& text)
{
    if (span.count == 0 && statedSign(text) > 0)
        return schedule::BaseSpan(1, span.unit);
    return span;
}

}  // namespace

CsvImportEngine::CsvImportEngine(ProjectData* project)
    : CsvImportEngine(project, new CsvImportOptions)
{
}

CsvImportEngine::CsvImportEngine(ProjectData* project, ImportOptions* options)
    : ImportEngine(project, options),
      csvOptions_(dynamic_cast<CsvImportOptions*>(options)),
      earliestStart_(todayMidnight())
{
    if (!csvOptions_ || options->format() != ImportCsv)
        throw std::runtime_error("Import failure: Could not get the import options");
}

CsvMapping CsvImportEngine::defaultMapping()
{
    return {{CsvActivityId, 1},        {CsvDescription, 2},     {CsvOriginalDuration, 3},
            {CsvRemainingDuration, 4}, {CsvPercentComplete, 0}, {CsvStartType, 6},
            {CsvStartDate, 7},         {CsvFinishType, 8},      {CsvFinishDate, 9},
            {CsvConstraintType, 10},   {CsvConstraintDate, 11}, {CsvMilestone, 12},
            {CsvCostAccount, 0},       {CsvBudgetedCost, 14},   {CsvCostToDate, 0},
            {CsvPredecessors, 16},     {CsvSuccessors, 17}};
}

Storepoint& CsvImportEngine::storepoint() const
{
    LayoutData* layout = project_ ? project_->activeLayout() : nullptr;
    if (!layout || !layout->storepoint() || !layout->storepoint()->activityManager())
        throw std::runtime_error("Import failure: The project has no storepoint to import into");
    return *layout->storepoint();
}

ActivityManager& CsvImportEngine::schedule() const
{
    return *storepoint().activityManager();
}

schedule::BaseSpan CsvImportEngine::parseDuration(const std::string& text) const
{
    return parseCsvDuration(
        text, {csvOptions_->hoursPerDay, csvOptions_->daysPerWeek, csvOptions_->daysPerYear});
}

Constraint CsvImportEngine::parseConstraint(const std::string& type, const std::string& date) const
{
    return parseCsvConstraint(type, date);
}

bool CsvImportEngine::chooseFile()
{
    const std::optional<wxString> chosen =
        ui().chooseOpenFile("Import CSV file...", "CSV Files|*.csv");
    if (!chosen)
        return false;
    path_ = *chosen;
    // Neither is offered to the mapping dialog: a file of another kind
    // would make activities of junk, an empty one an empty project.
    if (const std::optional<std::string> notList = notCsvFile(std::string(path_.fn_str())))
        throw std::runtime_error("Import failure: " + *notList);
    if (!holdsARecord(path_, 0))
        throw std::runtime_error("Import failure: The specified file holds no lines");
    project_->setTitle(path_.length() > 4 ? path_.Left(path_.length() - 4) : wxString());

    ActivityManager& activities = schedule();
    const auto calendars = createDefaultCalendars();
    for (const auto& calendar : calendars)
        activities.addCalendar(calendar);
    activities.setDefaultCalendar(calendars.front());

    const std::optional<CsvImportChoice> choice = ui().chooseCsvMapping(path_);
    if (!choice)
        return false;
    mapping_ = choice->mapping;
    csvOptions_->hasColumnHeaders = choice->hasColumnHeaders;
    csvOptions_->firstLine = std::max(0, choice->firstLine);
    csvOptions_->hoursPerDay = choice->hoursPerDay;
    csvOptions_->daysPerWeek = choice->daysPerWeek;
    csvOptions_->daysPerYear = choice->daysPerYear;
    csvOptions_->delimiter = choice->delimiter;
    scheduleAfterImport_ = choice->scheduleAfterImport;
    return true;
}

bool CsvImportEngine::run()
{
    // Fails before the file is read when there is nothing to import into.
    schedule();
    if (mapping_.empty())
        mapping_ = defaultMapping();
    if (!mapsAnyProperty(mapping_))
        throw std::runtime_error(std::string("Import failure: ") + kCsvNothingAssigned);
    relationshipTexts_.clear();
    problems_ = ImportProblems();
    earliestStart_ = todayMidnight();

    const std::filesystem::path file(std::string(path_.fn_str()));
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in)
        throw std::runtime_error("Import failure: Could not open the specified file for reading");
    if (size > kCsvMaxFileBytes)
        throw std::runtime_error("Import failure: The file is too large for an activity list");

    std::size_t records = 0;
    if (!readLines(in, records))
        return false;
    if (records == 0)
        // Every line lies before the one the import was told to begin at.
        throw std::runtime_error(wxString::Format("Import failure: The specified file holds no "
                                                  "lines from line %d on",
                                                  csvOptions_->firstLine + 1)
                                     .ToStdString());
    if (schedule().activityCount() == 0)
        // Every line was refused, and the user went on past each: an empty
        // project is no import of the file.
        throw std::runtime_error(wxString::Format("Import failure: No line of the specified file "
                                                  "from line %d on became an activity",
                                                  csvOptions_->firstLine + 1)
                                     .ToStdString());

    for (const RelationshipText& text : relationshipTexts_) {
        try {
            relateActivities(text.id, text.list);
        } catch (const std::runtime_error& e) {
            // Said with the place it comes from, as a line's errors are.
            const csv_column list = fieldOf(CsvPredecessors) != 0 ? CsvPredecessors : CsvSuccessors;
            throw std::runtime_error(std::string(e.what()) + " in the " +
                                     (list == CsvPredecessors ? "Predecessors" : "Successors") +
                                     " field (field " + std::to_string(fieldOf(list)) +
                                     ") on line " + std::to_string(text.line));
        }
    }

    if (earliestStart_ < todayMidnight())
        storepoint().setProjectStart(earliestStart_);
    // The file states no float at all. Nor a data date, which is then the
    // one its progress implies, with the progress rule its dates follow.
    std::vector<const Activity*> imported;
    schedule().listActivities(imported, false);
    std::vector<UnstatedFloats> unstated;
    unstated.reserve(imported.size());
    for (const Activity* activity : imported)
        unstated.push_back({activity->getId(), true, true});
    settleImportedSchedule(*project_, unstated, problems_);

    if (problems_.hasReport())
        qrv::showMessage(problems_.report(_("The CSV file was imported")), "CSV Import",
                         wxOK | (problems_.empty() ? wxICON_INFORMATION : wxICON_WARNING));
    return true;
}

wxString CsvImportEngine::proposedId() const
{
    if (!highest_ || schedule().hasActivity("0"))
        return storepoint().nextActivityId("0");
    const uint32_t number = highest_->getIdNumber() + storepoint().idIncrement();
    return wxString::Format("%s%lu", highest_->getIdPrefix(), static_cast<unsigned long>(number));
}

bool CsvImportEngine::holdsARecord(const wxString& path, int firstLine) const
{
    // A file that cannot be opened is reported when it is read.
    std::ifstream in(std::filesystem::path(std::string(path.fn_str())), std::ios::binary);
    if (!in)
        return true;
    CsvRecordReader records(in, csvOptions_->delimiter, std::size_t(std::max(0, firstLine)),
                            kCsvMaxRecordBytes);
    CsvRecord record;
    return records.next(record);
}

bool CsvImportEngine::readLines(std::istream& in, std::size_t& recordCount)
{
    ActivityManager& activities = schedule();
    std::vector<const Activity*> listed;
    activities.listActivities(listed, true);
    highest_ = listed.empty() ? nullptr : listed.back();
    struct Forget {
        const Activity*& highest;
        ~Forget() { highest = nullptr; }
    } forget{highest_};
    const char delimiter = csvOptions_->delimiter;
    CsvRecordReader records(in, delimiter, std::size_t(std::max(0, csvOptions_->firstLine)),
                            kCsvMaxRecordBytes);
    CsvRecord record;
    std::size_t count = 0;
    // The lines that give no identifier, in file order.
    struct Nameless {
        Activity activity;
        std::string relationships;
        std::size_t number;
        std::optional<CutShort> cut;
    };
    std::vector<Nameless> nameless;
    // Fields of the record before, to tell a last line cut short.
    std::size_t fieldsBefore = 0;
    while (records.next(record)) {
        ++count;
        const std::size_t number = record.number;
        // What is said of a last line cut short waits for what became of
        // its activity.
        std::optional<CutShort> cut;
        try {
            const CsvFields fields = splitCsvLine(record.text, delimiter);
            if (record.endsWithoutLineEnd)
                cut = cutShort(record, fields.size(), fieldsBefore);
            fieldsBefore = fields.size();
            std::string relationships;
            Activity activity = readActivity(fields, &relationships);
            if (cut && cut->listCut)
                relationships.clear();
            // A line without an identifier gets one once every line has
            // given its own, so that it never takes one a later line states.
            if (fieldOf(CsvActivityId) != 0 && !statedId(fields)) {
                nameless.push_back({std::move(activity), std::move(relationships), number, cut});
                continue;
            }
            const Activity* added = activities.addActivity(activity);
            if (!added) {
                // The earlier line's activity stays as it was, its
                // relationships too.
                problems_.add(wxString::Format(
                    _("Line %lu: the activity identifier \"%s\" is taken by an earlier line; "
                      "the line was passed over"),
                    static_cast<unsigned long>(number), activity.getId()));
                if (cut)
                    noteCutShort(number, *cut, false);
                continue;
            }
            if (cut)
                noteCutShort(number, *cut, true);
            if (!highest_ || lessById(highest_, added))
                highest_ = added;
            if (!relationships.empty())
                relationshipTexts_.push_back({activity.getId(), relationships, number});
        } catch (const std::exception& e) {
            // A value out of the date library's range is as bad a field as
            // any other: the line goes, the question comes.
            if (!askToContinue(e.what(), number))
                return false;
            if (cut)
                noteCutShort(number, *cut, false);
        }
    }
    for (Nameless& line : nameless) {
        line.activity.setId(proposedId());
        const Activity* added = activities.addActivity(line.activity);
        if (!added)
            continue;
        problems_.add(wxString::Format(
            _("Line %lu gives no activity identifier; its activity was given \"%s\""),
            static_cast<unsigned long>(line.number), added->getId()));
        if (line.cut)
            noteCutShort(line.number, *line.cut, true);
        if (!highest_ || lessById(highest_, added))
            highest_ = added;
        if (!line.relationships.empty())
            relationshipTexts_.push_back({added->getId(), line.relationships, line.number});
    }
    recordCount = count;
    if (in.bad())
        throw std::runtime_error("Import failure: Could not read the specified file");
    return true;
}

std::optional<CsvImportEngine::CutShort> CsvImportEngine::cutShort(const CsvRecord& record,
                                                                   std::size_t fields,
                                                                   std::size_t fieldsBefore) const
{
    // A file may end without a line end; one whose last line also holds
    // less than the line before it, or leaves a quote open, was cut there.
    CutShort cut;
    if (record.quoteOpen)
        cut.what = _("a quoted field of it is not closed");
    else if (fields < fieldsBefore)
        cut.what = wxString::Format(_("it holds only %zu of the %zu fields of the line before it"),
                                    fields, fieldsBefore);
    else
        return std::nullopt;
    // The last field is the one the cut went through: a relationship list
    // there names some of its activities at most, or half an identifier.
    const int list =
        fieldOf(CsvPredecessors) != 0 ? fieldOf(CsvPredecessors) : fieldOf(CsvSuccessors);
    cut.listCut = list != 0 && std::size_t(list) == fields;
    return cut;
}

void CsvImportEngine::noteCutShort(std::size_t number, const CutShort& cut, bool kept)
{
    const wxString outcome =
        !kept ? _("the line was not imported")
              : _("its activity holds only what the line holds") +
                    (cut.listCut ? _(", without the relationships of its cut list") : wxString());
    problems_.add(wxString::Format(
        _("Line %lu ends the file in the middle of its record (%s), as a file cut short does; %s"),
        static_cast<unsigned long>(number), cut.what, outcome));
}

bool CsvImportEngine::askToContinue(const std::string& error, std::size_t number) const
{
    const wxString message = "Import Error: " + qrv::textFromFile(error) + " on line " +
                             wxString::Format("%lu", static_cast<unsigned long>(number)) +
                             "\n\nWould you like to continue importing?";
    LOG(WARNING) << qrv::toUtf8(message);
    return qrv::showMessage(message, "CSV Import Error", wxYES_NO | wxICON_WARNING) == wxYES;
}

int CsvImportEngine::fieldOf(csv_column column) const
{
    const auto found = mapping_.find(column);
    return found == mapping_.end() ? 0 : found->second;
}

const std::string* CsvImportEngine::fieldText(const CsvFields& fields, csv_column column) const
{
    const int field = fieldOf(column);
    if (field == 0)
        return nullptr;
    const auto found = fields.find(field);
    return found == fields.end() ? nullptr : &found->second;
}

std::optional<wxString> CsvImportEngine::statedId(const CsvFields& fields) const
{
    const std::string* id = fieldText(fields, CsvActivityId);
    if (!id)
        return std::nullopt;
    const wxString text = qrv::textFromFile(*id);
    if (wxString(text).Trim(true).Trim(false).empty())
        return std::nullopt;
    return text;
}

Activity CsvImportEngine::readActivity(const CsvFields& fields, std::string* relationships)
{
    Activity activity(proposedId(), project_->baseUnit());
    // Relationships and comparisons find an activity by its identifier, so
    // a line that gives none keeps the one proposed.
    if (const std::optional<wxString> id = statedId(fields))
        activity.setId(*id);
    if (const std::string* text = fieldText(fields, CsvDescription))
        activity.setDescription(qrv::textFromFile(*text));
    // Whether the file states a duration of 0: a task of no length.
    bool statedNoLength = false;
    if (const std::string* text = fieldText(fields, CsvOriginalDuration)) {
        activity.setDuration(keepingItsDay(parseDuration(*text), *text));
        statedNoLength = statedSign(*text) == 0;
    }
    std::optional<schedule::BaseSpan> remaining;
    if (const std::string* text = fieldText(fields, CsvRemainingDuration)) {
        remaining = keepingItsDay(parseDuration(*text), *text);
        activity.setRemainingDuration(*remaining);
    }
    if (const std::string* text = fieldText(fields, CsvPercentComplete))
        activity.setPercentComplete(parsePercent(*text));
    std::optional<boost::posix_time::ptime> start, finish;
    if (const std::string* text = fieldText(fields, CsvStartDate)) {
        start = parseDate(*text);
        if (*start < earliestStart_)
            earliestStart_ = *start;
    }
    if (const std::string* text = fieldText(fields, CsvFinishDate))
        // The file names the last day of work.
        finish = parseDate(*text) + boost::gregorian::days(1);
    if (fieldOf(CsvConstraintType) != 0 && fieldOf(CsvConstraintDate) != 0) {
        const std::string* type = fieldText(fields, CsvConstraintType);
        const std::string* date = fieldText(fields, CsvConstraintDate);
        if (type && date && !type->empty() && !date->empty())
            activity.setConstraint(parseConstraint(*type, *date));
    }
    if (const std::string* text = fieldText(fields, CsvMilestone))
        if (!text->empty())
            activity.setType(parseMilestoneType(*text));
    if (activity.isMilestoneOrFlag()) {
        // One moment, on the day the file gives it: a start milestone where
        // that day's work starts, a finish milestone where it ends. Either
        // date places it; a file that wrote a milestone's finish the day
        // before its start (or its start the day after its finish) still
        // reads as it was meant.
        const bool atStart = activity.getType() == Activity::StartMilestone;
        if (atStart && (start || finish))
            activity.setCurrentStart(start ? *start : *finish - boost::gregorian::days(1));
        else if (start || finish)
            activity.setCurrentFinish(finish ? *finish : *start + boost::gregorian::days(1));
    } else {
        // A task of no length is written at its one moment, its last day
        // its start's: it ends where it starts.
        const bool noLength =
            statedNoLength && start && finish && *finish - boost::gregorian::days(1) == *start;
        if (start)
            activity.setCurrentStart(*start);
        if (finish)
            activity.setCurrentFinish(noLength ? *start : *finish);
    }
    if (fieldOf(CsvStartDate) != 0)
        if (const std::string* text = fieldText(fields, CsvStartType)) {
            if (isActualDateType(*text))
                activity.setActualStart(activity.currentStart());
            else
                activity.clearActualStart();
        }
    if (fieldOf(CsvFinishDate) != 0)
        if (const std::string* text = fieldText(fields, CsvFinishType)) {
            if (isActualDateType(*text))
                activity.setActualFinishAndStart(activity.currentFinish());
            else
                activity.clearActualFinish();
        }
    // The work left of a task under way, once its dates and progress are
    // in: none left finishes it at its finish, as it does every task, where
    // set before them it left a task under way with nothing to do.
    if (remaining && activity.isStarted() && !activity.isFinished())
        activity.setRemainingDuration(*remaining);
    if (fieldOf(CsvCostAccount) != 0)
        LOG(INFO) << "Importing cost accounts from CSV files is not supported";
    if (const std::string* text = fieldText(fields, CsvBudgetedCost))
        activity.setTotalCost(parseCurrency(*text));
    if (fieldOf(CsvCostToDate) != 0)
        LOG(INFO) << "Cost to date is a calculated value and is not imported";

    const csv_column list = fieldOf(CsvPredecessors) != 0 ? CsvPredecessors : CsvSuccessors;
    if (relationships) {
        const std::string* text = fieldText(fields, list);
        *relationships = text ? *text : std::string();
    }

    const bool startSet = !activity.currentStart().is_special();
    const bool finishSet = !activity.currentLast().is_special();
    if (fieldOf(CsvOriginalDuration) == 0 && fieldOf(CsvStartDate) != 0 &&
        fieldOf(CsvFinishDate) != 0 && startSet && finishSet)
        // Calendar days from the first to the last date, as written.
        activity.setDuration(schedule::BaseSpan(
            int32_t((activity.currentLast().date() - activity.currentStart().date()).days()),
            schedule::Day));

    const std::shared_ptr<schedule::Calendar> calendar = schedule().getDefaultCalendar();
    ActivityTimeEditor editor(&activity, calendar);
    if (!startSet && !finishSet)
        editor.setCurrentStart(todayMidnight(), ActivityTimeEditor::KeepDuration);
    else if (!startSet)
        editor.setDuration(activity.duration(), ActivityTimeEditor::KeepFinish);
    else if (!finishSet)
        editor.setDuration(activity.duration(), ActivityTimeEditor::KeepStart);
    // Every activity works on the default calendar; the file's share done
    // is not among the fields read.
    settleAtCompletion(activity, calendar.get());
    return activity;
}

void CsvImportEngine::relateActivities(const wxString& id, const std::string& list)
{
    ActivityManager& activities = schedule();
    const bool predecessors = fieldOf(CsvPredecessors) != 0;
    if (!predecessors && fieldOf(CsvSuccessors) == 0)
        throw std::runtime_error(
            "Could not determine whether relationiships are predecessors or successors");
    for (const std::string& text : splitRelationshipList(list)) {
        const std::optional<CsvRelationshipEntry> entry = parseRelationshipEntry(text);
        if (!entry)
            throw std::runtime_error("Invalid relationship: \"" + text + "\"");
        const wxString other = qrv::textFromFile(entry->id);
        // Predecessors name the row's predecessors, successors its
        // successors.
        Activity* predecessor = activities.findActivity(predecessors ? other : id);
        Activity* successor = activities.findActivity(predecessors ? id : other);
        if (!predecessor || !successor)
            continue;
        Relationship r(predecessor, successor);
        if (entry->type == "FF")
            r.setType(Relationship::FinishToFinish);
        else if (entry->type == "SS")
            r.setType(Relationship::StartToStart);
        else if (entry->type == "SF")
            r.setType(Relationship::StartToFinish);
        else
            r.setType(Relationship::FinishToStart);
        if (!entry->lag.empty())
            r.setLag(parseDuration(entry->lag));
        activities.relate(r, true);
    }
}

}  // namespace qrvimp
