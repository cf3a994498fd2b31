// The P3 engine around its steps: options, the record manager check, the
// chooser's answer, the progress and the messages of a failed import.
#include <cstdio>
#include <fstream>
#include <functional>

#include "convert/btrieve.h"
#include "convert/recordstore.h"
#include "imex/xerimportengine.h"
#include "layout/layoutdata.h"
#include "model/storepoint.h"
#include "p3fixture.h"

namespace p3enginetest {

using namespace imextest;

namespace {

// Keeps the texts in the order they came and drops the updates without one, such as those that
// only count a record, so the result can be compared with kStepMessages as a whole.
std::vector<wxString> progressMessages(const P3ScriptedUi& ui)
{
    std::vector<wxString> messages;
    for (const auto& [value, message] : ui.progress)
        if (!message.empty())
            messages.push_back(message);
    return messages;
}

// Seven texts for six steps: the first belongs to the entry that opens the progress, and each of
// the other six comes with one step of the count.
const std::vector<wxString> kStepMessages = {"Importing: Beginning Import Process...",
                                             "Getting Project Information",
                                             "Importing Calendars",
                                             "Importing Activity Codes",
                                             "Importing WBS",
                                             "Importing Activities",
                                             "Importing Relationships"};

}  // namespace

// The constructor itself refuses options of another format by throwing, so ADD_FAILURE is reached
// only if the XER options were accepted.
TEST_F(P3ImportTest, TakesOnlyP3Options)
{
    try {
        qrvimp::P3ImportEngine engine(&project, new qrvimp::XerImportOptions);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Import failure: Could not get the import options");
    }
    // Without options given, the engine must construct without an error.
    qrvimp::P3ImportEngine own(&project);
    EXPECT_TRUE(qrvimp::hasImportEngine(qrvimp::ImportP3));
    EXPECT_TRUE(qrvimp::hasImportEngine(qrvimp::ImportSuretrak));
}

// The project is a whole one, so the lack of a record manager is the only reason left for the
// import to fail.
TEST_F(P3ImportTest, WithoutARecordManagerTheUserIsTold)
{
    mpp::setBtrieveBackend(nullptr);
    const qrvimp::ImportResult result = import(riversideProject());
    EXPECT_FALSE(result.success);
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].message,
              "Importing from Primavera 3 requires that you either have it installed on your\n"
              "system or that you have a usable Pervasive/Btrieve engine installed.");
    EXPECT_EQ(notifier.messages()[0].caption, "Unable to load Btrieve library");
    // The record manager is checked before the user is asked for a project: an answer would be of
    // no use without it.
    EXPECT_TRUE(ui.asked.empty()) << "the chooser was shown";
    EXPECT_EQ(schedule().activityCount(), 0u);
    EXPECT_FALSE(mpp::isBtrieveLoaded());
}

// Calls chooseFile on the engine directly, without an import around it, to see that the configured
// library is loaded for the chooser and let go again afterwards.
TEST_F(P3ImportTest, TheConfiguredClientLibraryIsLoadedForTheChooser)
{
    mpp::setBtrieveBackend(nullptr);
    ui.library = QV_FAKE_BTRIEVE_CLIENT;
    ui.choice.reset();  // Cancel
    qrvimp::P3ImportEngine engine(&project);
    engine.setUi(&ui);
    EXPECT_FALSE(engine.chooseFile());
    // One entry for each time the chooser was shown. The value is the SureTrak flag, false here
    // for P3; the SureTrak test below expects true.
    EXPECT_EQ(ui.asked, std::vector<bool>{false});
    EXPECT_TRUE(notifier.messages().empty());
    EXPECT_FALSE(mpp::isBtrieveLoaded()) << "still loaded after the chooser";
    mpp::setBtrieveClientLibrary("");
}

// The project files are written first, so only the cancelled chooser can explain that nothing
// arrives. The project must stay untouched: no progress, calendars or title.
TEST_F(P3ImportTest, CancelInTheChooserImportsNothing)
{
    riversideProject().write(dir.path());
    ui.choice.reset();
    const qrvimp::ImportResult result = qrvimp::importNewProject(project, qrvimp::ImportP3, ui);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(ui.progressShown, 0);
    EXPECT_EQ(schedule().activityCount(), 0u);
    EXPECT_TRUE(schedule().calendars().empty());
    EXPECT_EQ(project.title(), "");
}

TEST_F(P3ImportTest, SuretrakReachesTheP3EngineWithItsFlag)
{
    p3test::Project p = riversideProject();
    p.write(dir.path());
    // Filled in by hand, not through the fixture's import(), because the import must go in as
    // SureTrak and scheduleAfterImport must be false. The result has to hand that false back to
    // the caller.
    qrvimp::P3Choice choice;
    choice.projectName = p.name;
    choice.directory = dir.path();
    choice.scheduleAfterImport = false;
    ui.choice = choice;
    const qrvimp::ImportResult result =
        qrvimp::importNewProject(project, qrvimp::ImportSuretrak, ui);
    EXPECT_TRUE(result.success);
    EXPECT_FALSE(result.scheduleAfterImport);
    EXPECT_EQ(ui.asked, std::vector<bool>{true});
    // Riverside has 5 activities, of which 4 are imported; the other tests in this file that
    // import it whole or with tables left out expect the same 4.
    EXPECT_EQ(schedule().activityCount(), 4u);
}

TEST_F(P3ImportTest, ProgressCountsRecordsAndStepMessages)
{
    // No activities, titles or relationships: six steps are the whole range.
    // A project of no activity brings its calendar, and the user is told.
    p3test::Project empty;
    empty.calendars = {{1, "Standard"}};
    EXPECT_TRUE(import(empty).success);
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].caption, "Primavera 3 Import");
    EXPECT_EQ(progressMessages(ui), kStepMessages);
    EXPECT_EQ(ui.progressMaximum, 6);
    std::vector<int> values;
    // Entry 0 opens the progress and is no step, so the values are taken from entry 1 on.
    for (std::size_t i = 1; i < ui.progress.size(); ++i)
        values.push_back(ui.progress[i].first);
    // Each value is the number of steps done before it. The first step reports 0 and the sixth 5,
    // so the count stays below the maximum of 6.
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(ui.progressOpen);

    // Riverside counts 5 activities, 8 titles and 4 relationships: 23
    // steps with the six messages. Every activity and title takes one, but
    // only the 3 relationships whose activities are there: 22 updates, the
    // last at 21.
    ui.progress.clear();
    // A second project, because the fixture's own already holds the calendar of the first import.
    // The progress list was cleared for the same reason: it goes on growing from one import to the
    // next.
    ProjectData other;
    other.createStorepoint("Storepoint 1", false);
    p3test::Project p = riversideProject();
    p.write(dir.path());
    ui.choice = qrvimp::P3Choice{p.name, dir.path()};
    ASSERT_TRUE(qrvimp::importNewProject(other, qrvimp::ImportP3, ui).success);
    EXPECT_EQ(ui.progressMaximum, 23);
    // One opening entry, then 6 step messages, 5 activities, 8 titles and 3 relationships, which
    // make 22. The maximum of 23 counts all 4 relationships, so it is set before it is known which
    // of them can be linked.
    ASSERT_EQ(ui.progress.size(), 1u + 22u);
    for (std::size_t i = 1; i < ui.progress.size(); ++i)
        EXPECT_EQ(ui.progress[i].first, int(i) - 1);
}

TEST_F(P3ImportTest, OnlyDailyPlanningIsImported)
{
    // The planning unit in the project header and the words, article included, that the message
    // puts before "calendar type". 0 and 4 give the same words, so the monthly text is not tied to
    // a single value.
    const std::pair<int, const char*> cases[] = {
        {3, "an hourly"}, {6, "a weekly"}, {4, "a monthly"}, {0, "a monthly"}};
    for (const auto& [unit, words] : cases) {
        // A new project for each unit, so what one refused import might leave behind cannot hide
        // in the next. It needs its storepoint, which the checks below read through the active
        // layout.
        ProjectData fresh;
        fresh.createStorepoint("Storepoint 1", false);
        notifier.clear();
        ui.progress.clear();
        p3test::Project p = riversideProject();
        p.header.planningUnit = static_cast<int16_t>(unit);
        p.write(dir.path());
        ui.choice = qrvimp::P3Choice{p.name, dir.path()};
        EXPECT_FALSE(qrvimp::importNewProject(fresh, qrvimp::ImportP3, ui).success);
        ASSERT_EQ(notifier.messages().size(), 1u) << unit;
        EXPECT_EQ(notifier.messages()[0].message,
                  wxString::Format("The project you are importing has %s calendar type.  Only "
                                   "daily calendars are currently supported.",
                                   words));
        EXPECT_EQ(notifier.messages()[0].caption, "Invalid Calendar");
        const ActivityManager& s = *fresh.activeLayout()->storepoint()->activityManager();
        EXPECT_EQ(s.activityCount(), 0u);
        EXPECT_TRUE(s.calendars().empty());
        EXPECT_TRUE(s.activityCodes().empty());
        // The later steps' messages still come, their steps do not run.
        EXPECT_EQ(progressMessages(ui), kStepMessages) << unit;
    }
}

// A project whose files hold nothing of what the import needs is refused
// with a word, for P3 and SureTrak alike: its directory file (the header
// and the calendars) missing, empty, of another kind or cut short, or no
// activity to import. The later steps do not run; their messages still
// come.
TEST_F(P3ImportTest, ProjectFilesHoldingNothingToImportAreRefusedWithAWord)
{
    // The %s stands for the directory of the project, which is known only at run time and is put
    // in just before the comparison below.
    const std::string noDirectory =
        "The project \"RIVR\" has no readable directory file: RIVRDIR.P3 in %s is missing, "
        "empty or damaged. Nothing was imported.";
    const std::string noCalendars =
        "The directory file RIVRDIR.P3 of the project \"RIVR\" holds no calendars. Nothing was "
        "imported.";
    // A record file of the store cut after its header and a part of its
    // first record.
    const auto cut = [](const std::string& path) {
        // The whole file is read into memory before the same path is opened with trunc, which
        // empties it. Only the first headerSize + 7 bytes are written back.
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            << bytes.substr(0, mpp::recordstore::headerSize + 7);
    };
    const auto junk = [](const std::string& path) {
        // The length of 16 is given because the literal holds NUL bytes; without it the string
        // would end after the first 8.
        std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        bytes += std::string(200, '\x7f');
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    };
    // Opening with trunc and closing at once leaves a file of no bytes, which is there but holds
    // no header.
    const auto empty = [](const std::string& path) {
        std::ofstream(path, std::ios::binary | std::ios::trunc);
    };
    const auto remove = [](const std::string& path) { std::remove(path.c_str()); };
    struct Case {
        const char* what;
        const char* file;
        // Damages the file at the given path after the project is written. Null leaves the file as
        // it was written.
        std::function<void(const std::string&)> spoil;
        std::string message;
        // False writes a directory file that is whole but has no calendar records, which must give
        // its own message and not the one for a damaged file.
        bool calendarRecords = true;
    };
    const std::vector<Case> cases = {
        {"no directory file", "DIR.P3", remove, noDirectory},
        {"an empty directory file", "DIR.P3", empty, noDirectory},
        {"an image for the directory file", "DIR.P3", junk, noDirectory},
        {"a directory file cut short", "DIR.P3", cut, noDirectory},
        {"a directory file without calendars", "DIR.P3", nullptr, noCalendars, false},
    };
    for (const bool suretrak : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(suretrak ? "SureTrak: " : "P3: ") + c.what);
            ProjectData fresh;
            fresh.createStorepoint("Storepoint 1", false);
            notifier.clear();
            ui.progress.clear();
            // Written again for each case, so the file the case before removed or damaged is back
            // before this one is spoiled.
            p3test::Project p = riversideProject();
            p.calendarRecords = c.calendarRecords;
            p.write(dir.path());
            // The path joins project name and file ending, as in RIVR + DIR.P3. The test for null
            // is needed, since calling an empty std::function throws.
            if (c.spoil)
                c.spoil(dir.path() + "/RIVR" + c.file);
            ui.choice = qrvimp::P3Choice{p.name, dir.path()};
            EXPECT_FALSE(qrvimp::importNewProject(
                             fresh, suretrak ? qrvimp::ImportSuretrak : qrvimp::ImportP3, ui)
                             .success);
            ASSERT_EQ(notifier.messages().size(), 1u);
            EXPECT_EQ(notifier.messages()[0].caption, "Error While Importing");
            // Works on a copy, because the case is used again for SureTrak. The message about
            // missing calendars has no %s and stays as it is.
            std::string message = c.message;
            if (const std::size_t at = message.find("%s"); at != std::string::npos)
                message.replace(at, 2, dir.path());
            EXPECT_EQ(notifier.messages()[0].message, wxString::FromUTF8(message));
            EXPECT_EQ(fresh.activeLayout()->storepoint()->activityManager()->activityCount(), 0u);
            EXPECT_EQ(progressMessages(ui), kStepMessages);
            EXPECT_FALSE(ui.progressOpen);
            // A refused import must close its files too, or they would stay open into the next
            // case, which writes to the same paths.
            EXPECT_EQ(mpp::recordStoreOpenFiles(), 0u);
        }
    }
}

// A project without activities names what it brought: its calendars, its
// codes, or both; one that holds neither makes no project and says so.
// What the new project holds before the import (the default calendars) is
// none of the file's.
TEST_F(P3ImportTest, AProjectWithoutActivitiesSaysWhatItBrought)
{
    const std::string none =
        "The project \"RIVR\" holds no activities: its file RIVRACT.P3 is missing, empty or "
        "damaged.";
    // The two flags say what the written project keeps. They choose the message and also serve as
    // the expected values at the end of the loop.
    const struct {
        const char* what;
        bool calendars, codes;
        std::string message;
        const char* caption;
    } cases[] = {
        {"calendars and codes", true, true,
         none + " Its calendars and activity codes were imported.", "Primavera 3 Import"},
        {"calendars", true, false, none + " Its calendars were imported.", "Primavera 3 Import"},
        {"codes", false, true, none + " Its activity codes were imported.", "Primavera 3 Import"},
        {"nothing", false, false,
         none + " It holds no calendars or activity codes either: nothing was imported.",
         "Error While Importing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectData fresh;
        fresh.createStorepoint("Storepoint 1", false);
        notifier.clear();
        p3test::Project p = riversideProject();
        // Relationships, WBS and structure go with the activities, so only calendars and titles
        // are left to tell the four cases apart.
        p.activities.clear();
        p.relationships.clear();
        p.wbs.clear();
        p.structure.clear();
        if (!c.calendars) {
            p.calendars.clear();
            p.holidays.clear();
        }
        if (!c.codes)
            p.titles.clear();
        p.write(dir.path());
        ui.choice = qrvimp::P3Choice{p.name, dir.path()};
        // Only the case with neither calendars nor codes fails; either one alone is enough for a
        // project.
        const bool nothing = !c.calendars && !c.codes;
        EXPECT_EQ(qrvimp::importNewProject(fresh, qrvimp::ImportP3, ui).success, !nothing);
        ASSERT_EQ(notifier.messages().size(), 1u);
        EXPECT_EQ(notifier.messages()[0].caption, c.caption);
        EXPECT_EQ(notifier.messages()[0].message, wxString::FromUTF8(c.message));
        const ActivityManager& s = *fresh.activeLayout()->storepoint()->activityManager();
        EXPECT_EQ(s.activityCount(), 0u);
        EXPECT_EQ(bool(s.findCalendar("Standard")), c.calendars);
        EXPECT_EQ(!s.activityCodes().empty(), c.codes);
        EXPECT_EQ(mpp::recordStoreOpenFiles(), 0u);
    }
}

// A project whose activity file is missing, empty, of another kind or cut
// short still brings its calendars and codes, for P3 and SureTrak alike;
// the user is told it holds no activities.
TEST_F(P3ImportTest, AProjectWithoutActivitiesBringsItsCalendarsAndSaysSo)
{
    const wxString notice =
        "The project \"RIVR\" holds no activities: its file RIVRACT.P3 is missing, empty or "
        "damaged. Its calendars and activity codes were imported.";
    // Returns a function that holds its own copy of the bytes. A reference would dangle, as the
    // parameter is gone by the time the case runs.
    const auto write = [](const std::string& bytes) {
        return [bytes](const std::string& path) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        };
    };
    const struct {
        const char* what;
        std::function<void(const std::string&)> spoil;
    } cases[] = {
        {"no activity file", [](const std::string& path) { std::remove(path.c_str()); }},
        {"an empty activity file", write("")},
        {"an image for the activity file",
         write(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(200, '\x7f'))},
        {"an activity file cut short",
         [](const std::string& path) {
             std::ifstream in(path, std::ios::binary);
             const std::string bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
             // Closed before the same path is opened again for writing; the bytes are already held
             // in memory.
             in.close();
             std::ofstream(path, std::ios::binary | std::ios::trunc)
                 << bytes.substr(0, mpp::recordstore::headerSize + 7);
         }},
    };
    for (const bool suretrak : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(suretrak ? "SureTrak: " : "P3: ") + c.what);
            ProjectData fresh;
            fresh.createStorepoint("Storepoint 1", false);
            notifier.clear();
            p3test::Project p = riversideProject();
            // The whole project is written first and only RIVRACT.P3 is spoiled, so the calendars,
            // codes and header can still be read.
            p.write(dir.path());
            c.spoil(dir.path() + "/RIVRACT.P3");
            ui.choice = qrvimp::P3Choice{p.name, dir.path()};
            EXPECT_TRUE(qrvimp::importNewProject(
                            fresh, suretrak ? qrvimp::ImportSuretrak : qrvimp::ImportP3, ui)
                            .success);
            const ActivityManager& s = *fresh.activeLayout()->storepoint()->activityManager();
            EXPECT_EQ(s.activityCount(), 0u);
            EXPECT_TRUE(s.findCalendar("Standard"));
            EXPECT_FALSE(s.activityCodes().empty());
            ASSERT_EQ(notifier.messages().size(), 1u);
            // Both formats share the notice, but the caption names the one the user chose.
            EXPECT_EQ(notifier.messages()[0].caption,
                      suretrak ? "Suretrak Import" : "Primavera 3 Import");
            EXPECT_EQ(notifier.messages()[0].message, notice);
            // The project's own header stands, as with activities.
            EXPECT_EQ(fresh.title(), "RIVR");
            EXPECT_EQ(fresh.description(), "Riverside Clinic");
            const Storepoint& sp = *fresh.activeLayout()->storepoint();
            EXPECT_EQ(sp.projectStart(), day(1998, 3, 2));
            EXPECT_EQ(sp.dataDate, day(1998, 3, 15));
            EXPECT_EQ(sp.proposedDataDate, day(1998, 3, 15));
            EXPECT_EQ(mpp::recordStoreOpenFiles(), 0u);
        }
    }
}

// The files for which the import has no need: without them the 4 activities still arrive, only
// without codes and links.
TEST_F(P3ImportTest, MissingTablesImportWhatIsThere)
{
    p3test::Project p = riversideProject();
    p.omit = {"TTL.P3", "STR.P3", "WBS.P3", "REL.P3", "HOL.P3"};
    ASSERT_TRUE(import(p).success);
    EXPECT_EQ(schedule().activityCount(), 4u);
    EXPECT_TRUE(codeNames().empty());
    std::vector<Relationship> links;
    schedule().listRelationships(links);
    EXPECT_TRUE(links.empty());
}

// Unlike a missing, empty or cut activity file, which still lets the calendars in, an error of the
// record manager fails the whole import.
TEST_F(P3ImportTest, RecordManagerErrorsEndTheImportWithTheirText)
{
    p3test::Project p = riversideProject();
    p.write(dir.path());
    // Records longer than the activity record: the store refuses the read.
    mpp::writeRecordFile(dir.path() + "/RIVRACT.P3", {300, 0, 10}, {std::string(300, 'x')});
    ui.choice = qrvimp::P3Choice{p.name, dir.path()};
    EXPECT_FALSE(qrvimp::importNewProject(project, qrvimp::ImportP3, ui).success);
    ASSERT_EQ(notifier.messages().size(), 1u);
    // The user sees the failed operation and its status number as the record manager reported
    // them.
    EXPECT_EQ(notifier.messages()[0].message, "getFirst[ Btrieve Status: 22 ]");
    EXPECT_EQ(notifier.messages()[0].caption, "Error While Importing");
    EXPECT_FALSE(ui.progressOpen);
    EXPECT_EQ(mpp::recordStoreOpenFiles(), 0u);
}

}  // namespace p3enginetest
