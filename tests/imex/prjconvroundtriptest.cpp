// The shipped sample exported to MPX and to MS Project XML as the export
// dialog leaves it (every switch on, the base calendar ticked), imported
// again and rescheduled as Schedule Now does: every activity's early and
// late dates and total float against the original's, rescheduled the same
// way.
//
// MS Project XML carries the holidays, each activity's own calendar and
// the data date (as the status date, from which the import schedules the
// work left, as the sample does), so nothing may differ. MPX carries the
// holidays but has no place for an activity's calendar, nor for the data
// date (its import takes the one the work left implies): the original with
// every activity put back on the base calendar comes back with its every
// date, and the sample itself differs where its activities' own calendars
// count work otherwise.
#include <iostream>
#include <map>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "calendar/calendar.h"
#include "imex/exportengine.h"
#include "imex/exportoptions.h"
#include "imex/exportui.h"
#include "importfixture.h"
#include "layout/layoutdata.h"
#include "model/storepoint.h"
#include "projectfile/projectserializer.h"

namespace prjconvroundtriptest {

using boost::posix_time::ptime;
using namespace imextest;

namespace {

const char* const kSample = QV_SAMPLES_DIR "/riverside-clinic.qvx";

struct Dates {
    ptime earlyStart, earlyFinish, lateStart, lateFinish;
    int totalFloat = 0;

    bool operator==(const Dates& o) const
    {
        return earlyStart == o.earlyStart && earlyFinish == o.earlyFinish &&
               lateStart == o.lateStart && lateFinish == o.lateFinish && totalFloat == o.totalFloat;
    }
};

std::ostream& operator<<(std::ostream& out, const Dates& d)
{
    return out << d.earlyStart << " - " << d.earlyFinish << " / " << d.lateStart << " - "
               << d.lateFinish << " / float " << d.totalFloat;
}

// Schedule Now's run of the project's shown storepoint.
bool reschedule(ProjectData& project)
{
    LayoutData& layout = *project.activeLayout();
    Storepoint& storepoint = *layout.storepoint();
    ActivityManager& schedule = *storepoint.activityManager();
    schedule.setStatusOnMaster(layout.statusOnMaster());
    schedule.setRetainedLogic(layout.retainedLogic());
    return schedule.schedule(storepoint.dataDate);
}

std::map<wxString, Dates> datesOf(ProjectData& project)
{
    std::map<wxString, Dates> dates;
    std::vector<const Activity*> activities;
    project.activeLayout()->storepoint()->activityManager()->listActivities(activities, true);
    for (const Activity* a : activities)
        dates[a->getId()] = {a->earlyStart(), a->earlyFinish(), a->lateStart(), a->lateFinish(),
                             a->totalFloat().count};
    return dates;
}

class ChosenFile : public qrvexp::ExportUi {
public:
    std::optional<wxString> chooseSaveFile(const wxString&, const wxString&) override
    {
        return path;
    }
    std::optional<wxString> path;
};

struct Sample {
    Sample() { loaded = ProjectSerializer(project).load(kSample) && reschedule(project); }
    ActivityManager& schedule() { return *project.activeLayout()->storepoint()->activityManager(); }

    ProjectData project;
    bool loaded = false;
};

// Exports the sample as the dialog's defaults do and imports it again,
// rescheduled.
std::map<wxString, Dates> roundTrip(Sample& sample, unsigned exportFormat, ImportFixture& back,
                                    const std::string& name)
{
    auto* options = exportFormat == qrvexp::ExportMpx
                        ? static_cast<qrvexp::PrjconvExportOptions*>(new qrvexp::MpxExportOptions)
                        : new qrvexp::MsXmlExportOptions;
    options->switches = qrvexp::allSwitches(true);
    const wxString base = wxString::FromUTF8(sample.schedule().getDefaultCalendar()->getName());
    options->calendarNames.insert(base);
    options->baseCalendar = base;
    ChosenFile ui;
    ui.path = back.dir.at(name);
    {
        qrvexp::Exporter exporter(&sample.project, &ui);
        EXPECT_TRUE(exporter.run(options));
    }
    const unsigned importFormat =
        exportFormat == qrvexp::ExportMpx ? qrvimp::ImportMpx : qrvimp::ImportMsXml;
    EXPECT_TRUE(back.importFile(back.dir.at(name), importFormat).success);
    // The import's own progress rule, whatever the sample's: the file's.
    EXPECT_TRUE(reschedule(back.project));
    return datesOf(back.project);
}

// How many activities differ from `expected`, and by how many days at most.
std::pair<int, long> differences(const std::map<wxString, Dates>& expected,
                                 const std::map<wxString, Dates>& got)
{
    int count = 0;
    long largest = 0;
    for (const auto& [id, want] : expected) {
        const auto found = got.find(id);
        if (found == got.end()) {
            ++count;
            continue;
        }
        const Dates& is = found->second;
        if (is == want)
            continue;
        ++count;
        for (const auto& [a, b] :
             {std::pair(want.earlyStart, is.earlyStart),
              std::pair(want.earlyFinish, is.earlyFinish), std::pair(want.lateStart, is.lateStart),
              std::pair(want.lateFinish, is.lateFinish)})
            if (!a.is_special() && !b.is_special())
                largest = std::max(largest, std::labs((b.date() - a.date()).days()));
        largest = std::max(largest, long(std::abs(is.totalFloat - want.totalFloat)));
    }
    return {count, largest};
}

TEST(SampleRoundTrip, MsProjectXmlKeepsEveryDate)
{
    Sample sample;
    ASSERT_TRUE(sample.loaded);
    const std::map<wxString, Dates> original = datesOf(sample.project);
    ImportFixture back;
    const std::map<wxString, Dates> dates =
        roundTrip(sample, qrvexp::ExportMsXml, back, "riverside.xml");
    // The file states its status date: work under way is left from there
    // on, the sample's own rule. Taken as done from its start (status on
    // master), A1140, seven days left at the data date 12 May, would
    // finish on 14 May.
    const LayoutData& was = *sample.project.activeLayout();
    const LayoutData& is = *back.project.activeLayout();
    ASSERT_TRUE(was.statusOnCurrent());
    EXPECT_TRUE(is.statusOnCurrent());
    EXPECT_EQ(is.retainedLogic(), was.retainedLogic());
    EXPECT_EQ(back.activity("A1140").earlyFinish(),
              sample.schedule().findActivity("A1140")->earlyFinish());
    ASSERT_EQ(dates.size(), original.size());
    for (const auto& [id, want] : original) {
        SCOPED_TRACE(id);
        EXPECT_EQ(dates.at(id), want);
        // Each activity on the calendar it had.
        const Activity* was = sample.schedule().findActivity(id);
        EXPECT_EQ(back.schedule().calendarOf(&back.activity(id))->getName(),
                  sample.schedule().calendarOf(was)->getName());
    }
    const auto [count, largest] = differences(original, dates);
    std::cout << "MS Project XML: " << count << " of " << original.size()
              << " activities differ, by " << largest << " day(s) at most\n";
}

TEST(SampleRoundTrip, MpxKeepsEveryDateItsFormatCarries)
{
    Sample sample;
    ASSERT_TRUE(sample.loaded);
    const std::map<wxString, Dates> original = datesOf(sample.project);

    // What MPX can hold: the same project with every activity on the base
    // calendar, scheduled as the sample is (its data date, work under way
    // left from there on). The file has no place for the data date; the
    // import takes the one the work left implies, where the sample's work
    // under way resumes, and F9 gives the file's dates.
    Sample onBase;
    ASSERT_TRUE(onBase.loaded);
    const Storepoint& storepoint = *onBase.project.activeLayout()->storepoint();
    std::vector<const Activity*> activities;
    onBase.schedule().listActivities(activities, true);
    int ownCalendars = 0;
    for (const Activity* a : activities)
        if (!onBase.schedule().usesDefaultCalendar(a)) {
            ++ownCalendars;
            onBase.schedule().clearActivityCalendar(a);
        }
    EXPECT_GT(ownCalendars, 0);
    ASSERT_TRUE(onBase.project.activeLayout()->statusOnCurrent());
    ASSERT_TRUE(reschedule(onBase.project));
    const std::map<wxString, Dates> expected = datesOf(onBase.project);

    ImportFixture back;
    const std::map<wxString, Dates> dates = roundTrip(onBase, qrvexp::ExportMpx, back, "river.mpx");
    EXPECT_TRUE(back.project.activeLayout()->statusOnCurrent());
    EXPECT_EQ(back.project.activeLayout()->storepoint()->dataDate, storepoint.dataDate);
    EXPECT_EQ(back.project.activeLayout()->retainedLogic(),
              sample.project.activeLayout()->retainedLogic());
    ASSERT_EQ(dates.size(), original.size());
    for (const auto& [id, want] : expected) {
        SCOPED_TRACE(id);
        EXPECT_EQ(dates.at(id), want);
    }

    // The sample itself, its activities on calendars of their own: their
    // work is counted on the base calendar after the import.
    ImportFixture sampleBack;
    const std::map<wxString, Dates> sampleDates =
        roundTrip(sample, qrvexp::ExportMpx, sampleBack, "river.mpx");
    const auto [count, largest] = differences(original, sampleDates);
    std::cout << "MPX: " << count << " of " << original.size() << " activities differ, by "
              << largest << " day(s) at most (" << ownCalendars
              << " activities on calendars of their own)\n";
}

}  // namespace

}  // namespace prjconvroundtriptest
