/*
 * Builds a small P3 project in memory, writes it to a temporary directory as record files and
 * imports it into a new document. The scripted chooser hands the importer the name and directory
 * that the import helpers put in its choice, so the files must be written before the import
 * starts. The readers then go through the active layout to its storepoint and activity manager,
 * and turn what they find into plain lists and texts for the tests to compare.
 */
#include "p3fixture.h"

#include "calendar/calendar.h"
#include "layout/layoutdata.h"
#include "model/storepoint.h"

namespace imextest {

std::optional<qrvimp::P3Choice> P3ScriptedUi::chooseP3Project(bool suretrak)
{
    asked.push_back(suretrak);
    return choice;
}

// Midnight at the start of the day. An imported finish on 6 March is the end of that day, so tests
// compare it with day(1998, 3, 7).
boost::posix_time::ptime day(int year, int month, int d)
{
    return boost::posix_time::ptime(boost::gregorian::date(year, month, d));
}

p3test::Project riversideProject()
{
    p3test::Project p;
    p.name = "RIVR";
    p.header.start = 19980302;
    p.header.finish = 19981231;
    p.header.dataDate = 19980315;
    p.header.creation = 19971201;
    p.header.title = "Riverside Clinic";
    p.header.planningUnit = 5;
    // Zero switches the moving of annual holidays on: Saturday 4 July also gives Friday 3 July on
    // calendar 1.
    p.header.holidayShift = 0;
    p.header.codeWidths = {2, 1};
    p.header.wbsLevels = {{1, '.'}, {2, '.'}, {2, '.'}};

    p.calendars = {{1, "Standard", {1, 1, 1, 1, 1, 0, 0}, 5},
                   {2, "Standard", {1, 1, 1, 1, 1, 1, 1}, 5},
                   {3, "", {1, 1, 1, 1, 1, 1, 0}, 5},
                   {4, "Hidden", {1, 1, 1, 1, 1, 0, 0}, 4}};
    // Year 1970 marks an annual holiday. The end to end test finds the entry under 32 on calendar
    // 1, and those under 33, 0 and the hidden 4 on none.
    p.holidays = {{32, 19701225, 0}, {1, 19980502, 19980504}, {2, 19980410, 0},
                  {3, 19700704, 0},  {1, 19700704, 0},        {1, 19701101, 0},
                  {33, 19980105, 0}, {0, 19980106, 0},        {4, 19980107, 0}};

    // The row with asterisks names the field, and the last number orders its values: Contractor
    // (1) comes before Owner (2). The two values called North must be told apart on import.
    p.titles = {{1, "********RESP", "Responsibility", 0},
                {1, "01", "Owner", 2},
                {1, "02", "Contractor", 1},
                {1, "03", "", 3},
                {2, "********AREA", "", 0},
                {2, "N", "North", 0},
                {2, "S", "North", 0},
                {21, "********XTRA", "Past the last field", 0}};
    p.structure = {{"A", "Building"}, {"A01", "Foundations"}, {"A0102", ""}};
    p.wbs = {{"A1000", "A0102"}, {"A1010", "A01"}};

    p3test::Activity a1000;
    a1000.id = "A1000";
    a1000.description = "Site preparation";
    a1000.calendar = 1;
    a1000.duration = 5;
    a1000.remaining = 5;
    a1000.totalFloat = 2;
    a1000.freeFloat = 1;
    a1000.codes = "01N";
    a1000.firstStart = {2, 3, 1998};
    a1000.firstFinish = {6, 3, 1998};

    p3test::Activity a1010;
    a1010.id = "A1010";
    a1010.description = "Excavation";
    a1010.calendar = 1;
    a1010.duration = 5;
    a1010.remaining = 0;
    a1010.startCode = 99;
    a1010.startDate = 19980309;
    a1010.finishCode = 99;
    a1010.finishDate = 19980313;
    a1010.codes = "02S";

    p3test::Activity a1020;
    a1020.id = "A1020";
    a1020.description = "Footings";
    a1020.calendar = 2;
    a1020.duration = 5;
    a1020.remaining = 5;
    a1020.startCode = 1;
    a1020.startDate = 19980316;
    a1020.firstStart = {16, 3, 1998};
    a1020.firstFinish = {20, 3, 1998};
    a1020.codes = "03";

    p3test::Activity m1030;
    m1030.id = "M1030";
    m1030.description = "Substantial completion";
    m1030.calendar = 1;
    m1030.type = 4;
    m1030.codes = "  X";
    m1030.firstStart = {10, 6, 1998};
    m1030.firstFinish = {10, 6, 1998};

    // Copied once a1000 is complete, then changed in each respect the duplicate test looks at.
    p3test::Activity duplicate = a1000;
    duplicate.description = "Duplicate of A1000";
    duplicate.calendar = 2;
    duplicate.codes = "02S";

    p.activities = {a1000, duplicate, a1010, a1020, m1030};
    p.relationships = {{"A1000", "A1010", 2, 0},
                       {"A1010", "A1020", 1, 2},
                       {"A1020", "M1030", 2, 0},
                       {"X9999", "A1000", 2, 0}};
    return p;
}

// The scoped objects are declared after the notifier and clock they take, so they are built after
// them and destroyed before them.
P3ImportTest::P3ImportTest()
    : clock(boost::posix_time::ptime(boost::gregorian::date(2024, 5, 10),
                                     boost::posix_time::hours(13))),
      scopedNotifier_(notifier),
      scopedClock_(clock)
{
    // As the document makes it for an import: the file brings its calendars.
    project.createStorepoint("Storepoint 1", false);
    project.activeLayout()->addMissingDefaultBars();
}

qrvimp::ImportResult P3ImportTest::import(const p3test::Project& p)
{
    qrvimp::P3Choice choice;
    choice.organizeByCodes = true;
    choice.shortNamesOnly = false;
    choice.scheduleAfterImport = true;
    return import(p, choice);
}

// The choice is a copy, so its name and directory can be overwritten here and a test sets just the
// options it is about.
qrvimp::ImportResult P3ImportTest::import(const p3test::Project& p, qrvimp::P3Choice choice)
{
    p.write(dir.path());
    choice.projectName = p.name;
    choice.directory = dir.path();
    ui.choice = choice;
    return qrvimp::importNewProject(project, qrvimp::ImportP3, ui);
}

bool P3ImportTest::importWithEngine(const p3test::Project& p, qrvimp::P3ImportEngine& engine)
{
    p.write(dir.path());
    // Options a test has already set in the chooser are kept; only name and directory are
    // replaced.
    if (!ui.choice) {
        ui.choice = qrvimp::P3Choice{};
        ui.choice->organizeByCodes = true;
    }
    ui.choice->projectName = p.name;
    ui.choice->directory = dir.path();
    engine.setUi(&ui);
    return engine.chooseFile() && engine.run();
}

ActivityManager& P3ImportTest::schedule() const
{
    return *project.activeLayout()->storepoint()->activityManager();
}

const Activity& P3ImportTest::activity(const wxString& id) const
{
    const Activity* a = schedule().hasActivity(id) ? schedule().findActivity(id) : nullptr;
    if (!a) {
        ADD_FAILURE() << "no activity " << id;
        // Static because a reference to it is returned; the failure is recorded and the test can
        // carry on.
        static const Activity none("", schedule::Day);
        return none;
    }
    return *a;
}

wxString P3ImportTest::calendarOf(const wxString& id) const
{
    const auto calendar = schedule().calendarOf(&activity(id));
    return calendar ? wxString::FromUTF8(calendar->getName()) : wxString("<none>");
}

std::vector<wxString> P3ImportTest::codeValues(const wxString& code) const
{
    // An unknown code gives the same empty list as a code without values.
    const auto c = schedule().getActivityCode(code);
    return c ? c->getValues() : std::vector<wxString>{};
}

std::vector<wxString> P3ImportTest::codeNames() const
{
    std::vector<wxString> names;
    for (const auto& code : schedule().activityCodes())
        names.push_back(code->getName());
    return names;
}

std::vector<wxString> P3ImportTest::shownCodes() const
{
    std::vector<wxString> names;
    for (CodeOption& option : project.activeLayout()->codeOptions())
        if (option.isShown())
            names.push_back(option.codeName());
    return names;
}

}  // namespace imextest
