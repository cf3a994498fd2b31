// The import and export dispatchers with engines of the test's own.
#include <gtest/gtest.h>

#include "imex/exportengine.h"
#include "imex/exportui.h"
#include "imex/xerimportengine.h"
#include "importfixture.h"
#include "layout/layoutdata.h"
#include "model/storepoint.h"

namespace dispatchertest {

using namespace imextest;

namespace {

// What the fake engines do, and what happened to them.
struct Script {
    // The defaults script a successful import that asks for no scheduling, so a test sets just the
    // fields in which its case differs.
    bool choose = true;
    bool run = true;
    bool schedule = false;
    // 0 nothing, 1 a runtime error in run, 2 another standard error.
    int throwInRun = 0;
    // The engines write these from here down. The two counts are kept apart so that a test can
    // tell an engine that was made from one that has also been deleted.
    int made = 0;
    int destroyed = 0;
    unsigned lastFormat = 0;
};

// Keeps a reference to the Script and writes to it even in its destructor, so the Script must
// outlive the engine. The tests declare the Script before the importer, which is therefore
// destroyed first.
class FakeImportEngine : public qrvimp::ImportEngine {
public:
    FakeImportEngine(ProjectData* p, qrvimp::ImportOptions* o, Script& s)
        : ImportEngine(p, o), s_(s)
    {
        ++s_.made;
        // Records the format of the options that reached the engine, which may differ from the
        // format the caller asked for.
        s_.lastFormat = o->format();
    }
    ~FakeImportEngine() override { ++s_.destroyed; }
    bool chooseFile() override { return s_.choose; }
    // The throwing cases leave before the project is touched. Otherwise N1 is added even when the
    // script then makes run return false, so a failed run is not the same as an untouched project.
    bool run() override
    {
        if (s_.throwInRun == 1)
            throw std::runtime_error("Import failure: the engine broke");
        if (s_.throwInRun == 2)
            throw std::length_error("vector too long");
        // An activity to place in the network diagram.
        Activity a("N1", schedule::Day);
        project_->activeLayout()->storepoint()->activityManager()->addActivity(a);
        // Set before returning: run's own result says just whether the import worked, and the wish
        // to schedule travels in this inherited member.
        scheduleAfterImport_ = s_.schedule;
        return s_.run;
    }

private:
    Script& s_;
};

// The returned factory captures the Script by reference and hands that reference to each engine,
// so it must not be called once the Script is gone.
qrvimp::ImportEngineFactory fakeImports(Script& s)
{
    return [&s](ProjectData* p, qrvimp::ImportOptions* o) -> qrvimp::ImportEngine* {
        return new FakeImportEngine(p, o, s);
    };
}

TEST(Importer, RunsOneEngineToSuccess)
{
    ImportFixture f;
    Script s;
    s.schedule = true;
    {
        // The inner scope ends the importer before destroyed is read below. The count of 1 then
        // shows that the engine was deleted by that time, though nothing in the test deletes it.
        qrvimp::Importer importer(&f.project, &f.ui, fakeImports(s));
        const qrvimp::ImportResult first = importer.run(new qrvimp::XerImportOptions);
        EXPECT_TRUE(first.success);
        EXPECT_TRUE(first.scheduleAfterImport);
        // The imported activity has its line in the network diagram.
        EXPECT_EQ(f.project.activeLayout()->networkLines().count("N1"), 1u);
        // A second run after a success makes no engine.
        EXPECT_FALSE(importer.run(new qrvimp::XerImportOptions).success);
        EXPECT_EQ(s.made, 1);
    }
    EXPECT_EQ(s.destroyed, 1);
    EXPECT_TRUE(f.notifier.messages().empty());
}

TEST(Importer, FailuresAndErrors)
{
    // A null message means that the case must fail silently. The cancelled choice keeps run at
    // true, so its failure can come from chooseFile alone.
    const struct {
        const char* what;
        bool choose;
        bool run;
        int throwInRun;
        const char* message;
    } cases[] = {
        {"cancelled choice", false, true, 0, nullptr},
        {"failed run", true, false, 0, nullptr},
        {"runtime error", true, true, 1, "Import failure: the engine broke"},
        // Any other standard error is shown as well instead of ending the
        // program.
        {"other error", true, true, 2, "vector too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case keeps messages of an earlier case out of the count of one
        // below.
        ImportFixture f;
        Script s;
        s.choose = c.choose;
        s.run = c.run;
        s.throwInRun = c.throwInRun;
        qrvimp::Importer importer(&f.project, &f.ui, fakeImports(s));
        const qrvimp::ImportResult r = importer.run(new qrvimp::XerImportOptions);
        EXPECT_FALSE(r.success);
        EXPECT_FALSE(r.scheduleAfterImport);
        if (c.message) {
            // Fatal, because the next lines index the first message and must not run on an empty
            // list.
            ASSERT_EQ(f.notifier.messages().size(), 1u);
            EXPECT_EQ(f.notifier.messages()[0].caption, "Import Error");
            EXPECT_EQ(f.notifier.messages()[0].message, c.message);
            // The style is a set of bits, so it is masked: other flags may be present beside the
            // error icon.
            EXPECT_EQ(f.notifier.messages()[0].style & wxICON_ERROR, wxICON_ERROR);
        } else {
            EXPECT_TRUE(f.notifier.messages().empty());
        }
    }
}

TEST(Importer, DefaultOptionsByFormat)
{
    ImportFixture f;
    Script s;
    s.run = false;  // so that every run may make an engine
    qrvimp::Importer importer(&f.project, &f.ui, fakeImports(s));
    for (unsigned format : {1u, 2u, 4u, 8u, 16u, 32u}) {
        // The engine's constructor stores the format of the options that runDefault picked. Asking
        // for 16 leaves 16 in lastFormat, while asking for 8 leaves 4.
        importer.runDefault(format);
        // SureTrak is read by the P3 engine.
        EXPECT_EQ(s.lastFormat, format == 8 ? 4u : format);
    }
    EXPECT_EQ(s.made, 6);
    // No default options exist for 64, so the call fails before the factory is reached and the
    // count stays at the six engines of the loop.
    EXPECT_FALSE(importer.runDefault(64).success);
    EXPECT_EQ(s.made, 6);
}

TEST(Importer, UnknownFormatsAndACancelledFileFailSilently)
{
    // 64 and 0 name no format; CSV has its engine, whose file dialog is
    // cancelled here (no path is given).
    ImportFixture f;
    // These calls pass no factory, so they go through the program's own choice of engine instead
    // of the fake one.
    for (unsigned format : {16u, 64u, 0u}) {
        SCOPED_TRACE(format);
        EXPECT_FALSE(qrvimp::importNewProject(f.project, format, f.ui).success);
    }
    // Checked once after the loop: messages would pile up in the shared fixture, so an empty list
    // covers all three formats.
    EXPECT_TRUE(f.notifier.messages().empty());
    for (unsigned format :
         {qrvimp::ImportXer, qrvimp::ImportMpx, qrvimp::ImportMsXml, qrvimp::ImportCsv})
        EXPECT_TRUE(qrvimp::hasImportEngine(format));
}

TEST(Importer, ConversionFormatsAskForTheirFileFirst)
{
    const struct {
        unsigned format;
        const char* wildcard;
    } cases[] = {{1, "MPX files|*.mpx"}, {2, "Microsoft Project XML|*.xml"}};
    for (const auto& c : cases) {
        ImportFixture f;
        // An empty path plays the user cancelling the file dialog. The import must then fail, yet
        // the question has been recorded, which shows that the file was asked for.
        f.ui.path.reset();
        EXPECT_FALSE(qrvimp::importNewProject(f.project, c.format, f.ui).success);
        ASSERT_EQ(f.ui.fileQuestions.size(), 1u);
        EXPECT_EQ(f.ui.fileQuestions[0].first, "Import project...");
        EXPECT_EQ(f.ui.fileQuestions[0].second, c.wildcard);
    }
}

TEST(Importer, EnginesRefuseOptionsOfAnotherFormat)
{
    ImportFixture f;
    try {
        // The constructor itself must throw. If it returns, the next line records the failure,
        // since ADD_FAILURE does not throw and so cannot land in the handler below.
        qrvimp::XerImportEngine engine(&f.project, new qrvimp::CsvImportOptions);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Import failure: Could not get the import options");
    }
}

TEST(ImportSwitches, EverySwitchIsSet)
{
    // Both values are tried, so a switch stuck at one of them fails in one of the passes.
    for (bool on : {false, true}) {
        const ImExSwitches all = qrvimp::allSwitches(on);
        ASSERT_EQ(all.size(), 92u);
        // With 92 entries in total, finding each value from 0 to 91 shows that the options are
        // numbered without a gap. A new option changes both numbers here.
        for (int i = 0; i < 92; ++i)
            EXPECT_EQ(all.at(ImExOption(i)), on);
    }
    // A switch missing from the set counts as off and is not an error.
    EXPECT_FALSE(isSwitchOn({}, ImExOption::TaskRelationships));
}

// --- Export ---------------------------------------------------------------

class FakeExportEngine : public qrvexp::ExportEngine {
public:
    FakeExportEngine(ProjectData* p, qrvexp::ExportOptions* o, Script& s)
        : ExportEngine(p, o), s_(s)
    {
        ++s_.made;
        s_.lastFormat = o->format();
    }
    ~FakeExportEngine() override { ++s_.destroyed; }
    bool chooseFile() override
    {
        // With choose false the right side is not evaluated, so the user interface is never asked.
        // Otherwise the inherited helper asks it and keeps the chosen path, adding the extension
        // given last when the name has none.
        return s_.choose && chooseExportFile("Export CSV File...", "CSV Files|*.csv", ".csv");
    }
    bool run() override
    {
        // Only the value 1 has an effect here; 2 is a case of the import engine.
        if (s_.throwInRun == 1)
            throw std::runtime_error("Export failure: Could not get the export options");
        return s_.run;
    }

private:
    Script& s_;
};

// Answers from its fields and records each question. The unnamed namespace keeps it apart from the
// class of the same name in imextest.
class ScriptedExportUi : public qrvexp::ExportUi {
public:
    std::optional<wxString> chooseSaveFile(const wxString& message,
                                           const wxString& wildcard) override
    {
        // Recorded before the answer is given, so a cancelled dialog leaves its trace too.
        asked.emplace_back(message, wildcard);
        return path;
    }
    std::unique_ptr<qrvexp::ExportOptions> askExportOptions(ProjectData&, unsigned format) override
    {
        // Records the requested format, because the answer does not show it: the options are CSV
        // ones whatever was asked, and null stands for a cancelled dialog.
        dialogFormats.push_back(format);
        if (!confirm)
            return nullptr;
        return std::make_unique<qrvexp::CsvExportOptions>();
    }
    std::optional<wxString> path = wxString("/tmp/out");
    bool confirm = true;
    std::vector<std::pair<wxString, wxString>> asked;
    std::vector<unsigned> dialogFormats;
};

TEST(Exporter, ChoosesTheFileAndRunsOnce)
{
    ImportFixture f;
    Script s;
    ScriptedExportUi ui;
    qrvexp::Exporter exporter(&f.project, &ui, [&s](ProjectData* p, qrvexp::ExportOptions* o) {
        return new FakeExportEngine(p, o, s);
    });
    EXPECT_TRUE(exporter.runDefault(qrvexp::ExportRelationships));
    // The options made for the relationships export report format 8, and the file question below
    // proves that the engine's chooseFile was reached.
    EXPECT_EQ(s.lastFormat, 8u);
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].first, "Export CSV File...");
    // As with the importer, a run after a success is refused before an engine is made.
    EXPECT_FALSE(exporter.run(new qrvexp::CsvExportOptions));
    EXPECT_EQ(s.made, 1);
    // SDEF and unknown bits have no default options.
    EXPECT_FALSE(exporter.runDefault(qrvexp::ExportSdef));
    EXPECT_FALSE(exporter.runDefault(3));
}

TEST(Exporter, CancelAndErrors)
{
    ImportFixture f;
    for (int i = 0; i < 2; ++i) {
        Script s;
        ScriptedExportUi ui;
        // The first pass cancels the file choice. The second keeps the default path, so that
        // chooseFile succeeds and the throwing run is reached.
        if (i == 0)
            ui.path.reset();
        else
            s.throwInRun = 1;
        // Both passes share one fixture, so the messages are emptied before each.
        f.notifier.clear();
        qrvexp::Exporter exporter(&f.project, &ui, [&s](ProjectData* p, qrvexp::ExportOptions* o) {
            return new FakeExportEngine(p, o, s);
        });
        EXPECT_FALSE(exporter.run(new qrvexp::CsvExportOptions));
        if (i == 0) {
            EXPECT_TRUE(f.notifier.messages().empty());
        } else {
            ASSERT_EQ(f.notifier.messages().size(), 1u);
            EXPECT_EQ(f.notifier.messages()[0].caption, "Export Error");
            EXPECT_EQ(f.notifier.messages()[0].message,
                      "Export failure: Could not get the export options");
        }
    }
}

TEST(Exporter, DocumentCommandShowsTheDialogOnlyForFormatsWithOptions)
{
    ImportFixture f;
    ScriptedExportUi ui;
    // The program's own engines run here and really write, so the path lies in the fixture's
    // directory.
    ui.path = f.dir.at("out");
    // The dialog of this test answers every format with CSV options, which
    // the activity CSV engine writes.
    for (unsigned format : {1u, 2u, 4u, 16u, 32u})
        EXPECT_TRUE(qrvexp::exportProject(f.project, format, ui));
    // Format 8 is missing from the loop because it has no dialog. It is exported next, and the
    // count of five further down shows that neither it nor the unknown 64 opened one.
    EXPECT_EQ(ui.dialogFormats, (std::vector<unsigned>{1, 2, 4, 16, 32}));
    EXPECT_TRUE(qrvexp::exportProject(f.project, qrvexp::ExportRelationships, ui));
    EXPECT_FALSE(qrvexp::exportProject(f.project, 64, ui));
    EXPECT_EQ(ui.dialogFormats.size(), 5u);
    // Declining the options dialog must end the export as a failure, although a path is available.
    ui.confirm = false;
    EXPECT_FALSE(qrvexp::exportProject(f.project, 4, ui));
    for (unsigned format : {1u, 2u, 4u, 8u, 16u, 32u})
        EXPECT_TRUE(qrvexp::hasExportEngine(format));
}

TEST(Exporter, FormatListAndExtensions)
{
    wxArrayString list;
    // The flag chooses long or short names, and the last argument narrows the list to one format,
    // with 0 meaning no narrowing. The order is fixed and not alphabetical. The same list is
    // passed each time, so every call must replace the old contents.
    qrvexp::exportFormatList(list, true, 0);
    EXPECT_EQ(std::vector<wxString>(list.begin(), list.end()),
              (std::vector<wxString>{
                  "Comma Separated Values", "MPX", "Standard Data Exchange Format (SDEF)",
                  "Proprietary Exchange Format (XER)", "Microsoft Project XML"}));
    qrvexp::exportFormatList(list, false, 0);
    EXPECT_EQ(std::vector<wxString>(list.begin(), list.end()),
              (std::vector<wxString>{"CSV", "MPX", "SDEF", "XER", "XML"}));
    qrvexp::exportFormatList(list, true, 4);
    EXPECT_EQ(std::vector<wxString>(list.begin(), list.end()),
              (std::vector<wxString>{"Comma Separated Values"}));
    // The relationships format has no entry of its own, so narrowing to 8 leaves nothing.
    qrvexp::exportFormatList(list, true, 8);
    EXPECT_TRUE(list.empty());

    const ImExSwitches all = qrvexp::allSwitches(true);
    EXPECT_EQ(all.size(), 92u);
    EXPECT_TRUE(all.at(ImExOption::TaskRelationships));
}

TEST(Exporter, ChosenNamesGetTheEnginesExtension)
{
    // A leading or a trailing dot counts as an extension of its own.
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"/tmp/plan", "/tmp/plan.csv"},         {"/tmp/plan.txt", "/tmp/plan.txt"},
        {"/tmp/a.b/plan", "/tmp/a.b/plan.csv"}, {"/tmp/.plan", "/tmp/.plan"},
        {"/tmp/plan.", "/tmp/plan."},
    };
    // The dot is looked for in the file name alone: /tmp/a.b/plan has one in its directory and
    // still becomes /tmp/a.b/plan.csv.
    for (const auto& c : cases) {
        ImportFixture f;
        Script s;
        ScriptedExportUi ui;
        ui.path = wxString(c.chosen);
        // Filled by the factory so that the path can be read after run. This relies on the
        // exporter keeping its engine, and the exporter is still in scope at that point.
        FakeExportEngine* made = nullptr;
        qrvexp::Exporter exporter(&f.project, &ui, [&](ProjectData* p, qrvexp::ExportOptions* o) {
            made = new FakeExportEngine(p, o, s);
            return made;
        });
        // Fatal, so that made is not followed when the run failed, perhaps before any engine
        // existed.
        ASSERT_TRUE(exporter.run(new qrvexp::CsvExportOptions)) << c.chosen;
        EXPECT_EQ(made->path(), c.written) << c.chosen;
    }
}

}  // namespace

}  // namespace dispatchertest
