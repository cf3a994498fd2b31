// The P3 import engine: choosing the project, the run of the six steps and
// the project information step. The other steps live in import_p3calendars,
// import_p3codes and import_p3activities.
#include "imex/import_p3.h"

#include <algorithm>
#include <stdexcept>

#include <glog/logging.h>
#include <wx/translation.h>
#include <boost/date_time/gregorian/gregorian.hpp>

#include "base/legacytext.h"
#include "base/notifier.h"
#include "base/text.h"
#include "convert/btrieve.h"
#include "convert/p3projectreader.h"
#include "imex/importedschedule.h"
#include "imex/importproblems.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"

namespace qrvimp {

namespace {

constexpr int kSteps = 6;
constexpr int kDailyPlanning = 5;

P3ImportOptions* p3OptionsOf(const std::shared_ptr<ImportOptions>& options)
{
    auto* p3 = dynamic_cast<P3ImportOptions*>(options.get());
    if (!p3 || p3->format() != ImportP3)
        throw std::runtime_error("Import failure: Could not get the import options");
    return p3;
}

// The date library's range; a date outside it is no date.
boost::posix_time::ptime midnight(int year, int month, int day)
{
    if (year < 1400 || year > 9999 || month < 1 || month > 12 || day < 1)
        return boost::posix_time::not_a_date_time;
    if (day > boost::gregorian::gregorian_calendar::end_of_month_day(
                  static_cast<unsigned short>(year), static_cast<unsigned short>(month)))
        return boost::posix_time::not_a_date_time;
    return boost::posix_time::ptime(boost::gregorian::date(static_cast<unsigned short>(year),
                                                           static_cast<unsigned short>(month),
                                                           static_cast<unsigned short>(day)));
}

wxString planningUnitName(int unit)
{
    switch (unit) {
        case 3:
            return "an hourly";
        case 6:
            return "a weekly";
        default:
            return "a monthly";
    }
}

}  // namespace

boost::posix_time::ptime p3Date(const mpp::DateParts& date)
{
    if (date.year < 1)
        return boost::posix_time::not_a_date_time;
    return midnight(date.year, date.month, date.day);
}

boost::posix_time::ptime p3Date(const mpp::PackedDate& date)
{
    if (date.year < 1)
        return boost::posix_time::not_a_date_time;
    return midnight(date.year, date.month, date.day);
}

boost::posix_time::ptime p3DateNumber(long value)
{
    return p3Date(mpp::splitDateNumber(value));
}

std::vector<std::string> splitWbsCode(const std::string& code,
                                      const std::array<mpp::P3WbsLevel, 20>& levels)
{
    std::vector<std::string> parts;
    std::size_t used = 0;
    for (const mpp::P3WbsLevel& level : levels) {
        if (used >= code.size())
            break;
        // A level without width ends the structure; what is left of the
        // code becomes the last part rather than a run of empty levels.
        if (level.width <= 0) {
            parts.push_back(code.substr(used));
            used = code.size();
            break;
        }
        parts.push_back(code.substr(used, static_cast<std::size_t>(level.width)));
        used += static_cast<std::size_t>(level.width);
    }
    return parts;
}

P3ImportEngine::P3ImportEngine(ProjectData* project) : P3ImportEngine(project, new P3ImportOptions)
{
}

P3ImportEngine::P3ImportEngine(ProjectData* project, ImportOptions* options)
    : ImportEngine(project, options), p3Options_(p3OptionsOf(options_))
{
}

P3ImportEngine::~P3ImportEngine() = default;

LayoutData& P3ImportEngine::layout() const
{
    LayoutData* active = project_ ? project_->activeLayout() : nullptr;
    if (!active || !active->storepoint())
        throw std::runtime_error("Import failure: the project has no schedule to import into");
    return *active;
}

Storepoint& P3ImportEngine::storepoint() const
{
    return *layout().storepoint();
}

ActivityManager& P3ImportEngine::schedule() const
{
    return *storepoint().activityManager();
}

schedule::BaseUnit P3ImportEngine::baseUnit() const
{
    return project_->baseUnit();
}

bool P3ImportEngine::chooseFile()
{
    mpp::setBtrieveClientLibrary(ui().btrieveClientLibrary());
    // Keeps the record manager loaded while the chooser reads the
    // directory's projects.
    const mpp::BtrieveFile registration;
    if (!mpp::isBtrieveLoaded()) {
        qrv::showMessage(
            "Importing from Primavera 3 requires that you either have it installed on your\n"
            "system or that you have a usable Pervasive/Btrieve engine installed.",
            "Unable to load Btrieve library", wxOK);
        return false;
    }
    const std::optional<P3Choice> choice = ui().chooseP3Project(p3Options_->suretrak);
    if (!choice)
        return false;
    projectName_ = choice->projectName;
    projectDirectory_ = choice->directory;
    organizeByCodes_ = choice->organizeByCodes;
    shortNamesOnly_ = choice->shortNamesOnly;
    scheduleAfterImport_ = choice->scheduleAfterImport;
    return true;
}

void P3ImportEngine::updateProgress(const wxString& message)
{
    if (!progress_)
        return;
    // Records added since they were counted go no further than the end.
    progress_->update(std::min(progressCounter_, progressTotal_), message);
    ++progressCounter_;
}

bool P3ImportEngine::run()
{
    wxString failure;
    bool ok = false;
    try {
        refusal_.clear();
        notice_.clear();
        ok = runSteps();
        failure = refusal_;
    } catch (const std::runtime_error& e) {
        failure = wxString::FromUTF8(e.what());
    }
    if (failure.empty()) {
        if (ok && !notice_.empty())
            qrv::showMessage(notice_,
                             p3Options_->suretrak ? _("Suretrak Import") : _("Primavera 3 Import"),
                             wxOK | wxICON_INFORMATION);
        return ok;
    }
    LOG(ERROR) << "P3 import of " << projectName_ << " in " << projectDirectory_
               << " failed: " << qrv::toUtf8(failure);
    progress_.reset();
    qrv::showMessage(failure, "Error While Importing", wxOK);
    return false;
}

bool P3ImportEngine::runSteps()
{
    reader_ = std::make_unique<mpp::P3ProjectReader>();
    // One step a record of ACT.P3, TTL.P3 and REL.P3 and one a step's
    // message; a count that failed (-1) takes one off.
    progressTotal_ = reader_->countRecords(projectName_, projectDirectory_) + kSteps;
    progressCounter_ = 0;
    progress_ = ui().startProgress("Importing", "Beginning Import Process...", progressTotal_);

    // A step runs only after every earlier one succeeded; the messages are
    // shown all the same.
    calendarMap_.clear();
    const std::size_t codesBefore = schedule().activityCodes().size();
    bool ok = true;
    updateProgress("Getting Project Information");
    ok = ok && importProjectInfo();
    updateProgress("Importing Calendars");
    ok = ok && importCalendars();
    updateProgress("Importing Activity Codes");
    ok = ok && importActivityCodes();
    updateProgress("Importing WBS");
    ok = ok && importWbs();
    updateProgress("Importing Activities");
    ok = ok && importActivities();
    updateProgress("Importing Relationships");
    ok = ok && importRelationships();
    if (ok) {
        // Every activity record states its floats; a data date that does
        // not decode is the one the progress implies.
        ImportProblems unused;
        settleImportedSchedule(*project_, {}, unused);
    }
    // A project of no activity still brings its calendars and codes, and
    // the user is told which; one of nothing at all makes no empty project.
    // What the new project held before (its default calendars) is none of
    // the file's.
    if (ok && schedule().activityCount() == 0) {
        const wxString none = wxString::Format(
            "The project \"%s\" holds no activities: its file %sACT.P3 "
            "is missing, empty or damaged.",
            qrv::textFromFile(projectName_), qrv::textFromFile(projectName_));
        const bool calendars = !calendarMap_.empty();
        const bool codes = schedule().activityCodes().size() > codesBefore;
        if (!calendars && !codes)
            refusal_ = none +
                       " It holds no calendars or activity codes either: nothing was "
                       "imported.";
        else if (!codes)
            notice_ = none + " " + _("Its calendars were imported.");
        else if (!calendars)
            notice_ = none + " " + _("Its activity codes were imported.");
        else
            notice_ = none + " " + _("Its calendars and activity codes were imported.");
    }
    progress_.reset();
    return ok;
}

bool P3ImportEngine::importProjectInfo()
{
    layout().setStatusOnCurrent(true);
    if (!reader_->readDirectory(projectName_, projectDirectory_)) {
        refusal_ = wxString::Format(
            "The project \"%s\" has no readable directory file: %sDIR.P3 "
            "in %s is missing, empty or damaged. Nothing was imported.",
            qrv::textFromFile(projectName_), qrv::textFromFile(projectName_),
            qrv::textFromFile(projectDirectory_));
        return false;
    }
    if (reader_->planningUnit() != kDailyPlanning) {
        qrv::showMessage(wxString::Format("The project you are importing has %s calendar type.  "
                                          "Only daily calendars are currently supported.",
                                          planningUnitName(reader_->planningUnit())),
                         "Invalid Calendar", wxOK);
        return false;
    }
    project_->setTitle(qrv::textFromFile(projectName_));
    project_->setDescription(qrv::textFromFile(reader_->title()));

    // Dates that do not decode leave what the new project has.
    const boost::posix_time::ptime created = p3Date(reader_->creationDate());
    if (!created.is_special())
        project_->setCreationTime(created);
    Storepoint& sp = storepoint();
    const boost::posix_time::ptime start = p3Date(reader_->startDate());
    if (!start.is_special())
        sp.setProjectStart(start);
    const boost::posix_time::ptime dataDate = p3Date(reader_->dataDate());
    if (!dataDate.is_special()) {
        sp.dataDate = dataDate;
        sp.proposedDataDate = dataDate;
    }
    codeFieldCount_ = reader_->codeFieldCount();
    codeFieldWidths_ = reader_->codeFieldWidths();
    return true;
}

}  // namespace qrvimp
