/*
 * Answers the questions of the import and export dialogs in code, with no window shown. File paths
 * and the P3 project come from fields the caller sets beforehand; code types, calendars and the
 * CSV mapping are worked out from the arguments. An empty optional or a null pointer means there
 * is no answer. For an export, askExportOptions takes its options from defaultExportOptions and
 * then runs the caller's scheduling step.
 */
#include "keptanswers.h"

#include <fstream>

#include <wx/filename.h>

#include "calendar/calendar.h"
#include "convert/project.h"
#include "imex/csvfields.h"
#include "imex/exportengine.h"
#include "imex/exportoptions.h"
#include "imex/importengine.h"
#include "imex/sdefexportoptions.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"

namespace kept {

// The extern declarations in the header give these constants external linkage; without them a
// const at namespace scope would be private to this source file.
const char* const kTypedProjectName = "Kept Project";
const char* const kTypedWbsShortName = "QV";
const char* const kTypedSdefIdentifier = "QV01";
const char* const kTypedSdefContractNumber = "C-0001";
const char* const kTypedContractorName = "Quorvia";

namespace {

// The XER dialog ticks its first four code types as it opens.
constexpr std::size_t kXerTickedAtStart = 4;

// The targets of the CSV dialog's rows, by the names it shows.
const std::vector<std::pair<qrvimp::csv_column, const char*>>& csvTargets()
{
    // Built once on first use and kept until the program ends, so the returned reference stays
    // valid. No two names are equal even without case, so one heading can fill at most one target.
    static const std::vector<std::pair<qrvimp::csv_column, const char*>> kTargets = {
        {qrvimp::CsvActivityId, "Activity ID"},
        {qrvimp::CsvDescription, "Description"},
        {qrvimp::CsvOriginalDuration, "Original Duration"},
        {qrvimp::CsvRemainingDuration, "Remaining Duration"},
        {qrvimp::CsvStartType, "Start Type"},
        {qrvimp::CsvStartDate, "Start Date"},
        {qrvimp::CsvFinishType, "Finish Type"},
        {qrvimp::CsvFinishDate, "Finish Date"},
        {qrvimp::CsvConstraintType, "Constraint Type"},
        {qrvimp::CsvConstraintDate, "Constraint Date"},
        {qrvimp::CsvMilestone, "Milestone"},
        {qrvimp::CsvBudgetedCost, "Budgeted Cost"},
        {qrvimp::CsvPredecessors, "Predecessors"},
        {qrvimp::CsvSuccessors, "Successors"},
    };
    return kTargets;
}

wxString trimmedLower(const std::string& text)
{
    // Outer spaces and case are dropped: " Start DATE " becomes "start date". Bytes that are not
    // valid UTF-8 make FromUTF8 return an empty string, which matches no target.
    wxString s = wxString::FromUTF8(text);
    s.Trim(true).Trim(false);
    return s.Lower();
}

ActivityManager* shownSchedule(const ProjectData& project)
{
    // Null when there is no active layout or it has no storepoint, so callers must test the
    // result.
    LayoutData* layout = project.activeLayout();
    return layout && layout->storepoint() ? layout->storepoint()->activityManager() : nullptr;
}

}  // namespace

std::optional<wxString> DefaultImportUi::chooseOpenFile(const wxString&, const wxString&)
{
    return path;
}

std::optional<qrvimp::XerChoice> DefaultImportUi::chooseXerOrganization(
    const std::vector<wxString>& codeTypes)
{
    qrvimp::XerChoice choice;
    choice.organization = qrvimp::XerOrganization::ByWbs;
    // The list's own order decides which are taken: of six code types the first four, of two both.
    for (std::size_t i = 0; i < codeTypes.size() && i < kXerTickedAtStart; ++i)
        choice.codeTypes.push_back(codeTypes[i]);
    return choice;
}

std::optional<qrvimp::P3Choice> DefaultImportUi::chooseP3Project(bool)
{
    // p3Name and p3Directory must be set before the call; the flag argument changes nothing in the
    // answer.
    qrvimp::P3Choice choice;
    choice.projectName = p3Name;
    choice.directory = p3Directory;
    choice.organizeByCodes = true;
    choice.shortNamesOnly = false;
    choice.scheduleAfterImport = true;
    return choice;
}

std::optional<qrvimp::PrjconvImportChoice> DefaultImportUi::confirmPrjconvImport(
    const wxString&, const mpp::project& model)
{
    qrvimp::PrjconvImportChoice choice;
    choice.switches = qrvimp::allSwitches(true);
    for (const auto& entry : model.calendars)
        choice.calendars.push_back(wxString::FromUTF8(entry.first));
    choice.scheduleAfterImport = true;
    return choice;
}

std::optional<qrvimp::CsvImportChoice> DefaultImportUi::chooseCsvMapping(const wxString& file)
{
    // Binary mode keeps a carriage return in place on every platform, so the check below treats
    // CRLF files alike everywhere. If the file cannot be opened, firstLine stays empty.
    std::ifstream in(std::string(file.fn_str()), std::ios::binary);
    std::string firstLine;
    std::getline(in, firstLine);
    if (!firstLine.empty() && firstLine.back() == '\r')
        firstLine.pop_back();
    const qrvimp::CsvFields headings = qrvimp::splitCsvLine(firstLine, ',');

    qrvimp::CsvImportChoice choice;
    for (const auto& [target, name] : csvTargets()) {
        // The first field of that heading, counting from 1 as the dialog
        // lists them.
        for (int field = 1; field <= int(headings.size()); ++field) {
            const auto heading = headings.find(field);
            if (heading != headings.end() &&
                trimmedLower(heading->second) == wxString(name).Lower()) {
                // Stopping here lets the first of several equal headings win: with Activity
                // ID,Start Date,start date the start date is mapped to field 2 and field 3 is left
                // out.
                choice.mapping[target] = field;
                break;
            }
        }
    }
    if (!qrvimp::mapsAnyProperty(choice.mapping))
        return std::nullopt;
    return choice;
}

std::optional<wxString> DefaultExportUi::chooseSaveFile(const wxString&, const wxString&)
{
    return path;
}

std::unique_ptr<qrvexp::ExportOptions> DefaultExportUi::askExportOptions(ProjectData& project,
                                                                         unsigned format)
{
    // The options are built before scheduling runs, so they reflect the project as it was when
    // asked. A format without options skips the scheduling, and so does an empty callback, which
    // would throw if called.
    std::unique_ptr<qrvexp::ExportOptions> options = defaultExportOptions(project, format);
    if (options && scheduleFirst_)
        scheduleFirst_();
    return options;
}

std::unique_ptr<qrvexp::ExportOptions> defaultExportOptions(const ProjectData& project,
                                                            unsigned format)
{
    const wxString title = project.title();
    switch (format) {
        case qrvexp::ExportMpx:
        case qrvexp::ExportMsXml: {
            std::unique_ptr<qrvexp::PrjconvExportOptions> options;
            if (format == qrvexp::ExportMpx)
                options = std::make_unique<qrvexp::MpxExportOptions>();
            else
                options = std::make_unique<qrvexp::MsXmlExportOptions>();
            options->switches = qrvexp::allSwitches(true);
            // Only the default calendar is ticked as the dialog opens, and
            // it is the base calendar.
            const ActivityManager* schedule = shownSchedule(project);
            const auto calendar = schedule ? schedule->getDefaultCalendar() : nullptr;
            // Without a schedule or default calendar the name is empty, and calendarNames still
            // receives that one empty entry.
            options->baseCalendar = calendar ? wxString::FromUTF8(calendar->getName()) : wxString();
            options->calendarNames.insert(options->baseCalendar);
            return options;
        }
        case qrvexp::ExportCsv: {
            auto options = std::make_unique<qrvexp::CsvExportOptions>();
            options->switches = qrvexp::allSwitches(true);
            return options;
        }
        case qrvexp::ExportXer: {
            auto options = std::make_unique<qrvexp::XerExportOptions>();
            options->projectName = title.empty() ? wxString(kTypedProjectName) : title;
            options->wbsShortName = kTypedWbsShortName;
            options->codesAsWbs = true;
            return options;
        }
        case qrvexp::ExportSdef: {
            auto options = std::make_unique<qrvexp::SdefExportOptions>();
            // Cut while still a wxString and converted afterwards, so the cut cannot fall inside a
            // letter's UTF-8 bytes.
            const wxString name = title.empty() ? wxString(kTypedProjectName) : title.Left(48);
            const wxString contractor = project.properties().author.empty()
                                            ? wxString(kTypedContractorName)
                                            : project.properties().author.Left(36);
            options->projectIdentifier = kTypedSdefIdentifier;
            options->projectName = std::string(name.ToUTF8());
            options->contractorName = std::string(contractor.ToUTF8());
            options->contractNumber = kTypedSdefContractNumber;
            return options;
        }
        // Formats not listed have no options here; the null passes through askExportOptions to its
        // caller.
        default:
            return nullptr;
    }
}

}  // namespace kept
