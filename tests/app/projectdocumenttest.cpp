// Creating, opening, saving and closing a project document: the content of
// a new project, the messages for files that cannot be read, the save
// question, and the close guards (the schedule checker, a changed layout).
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <wx/docview.h>

#include "app/projectdocument.h"
#include "base/text.h"
#include "calendar/calendar.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "project/projectdata.h"
#include "projectfile/zlibcodec.h"
#include "shellfixture.h"

namespace projectdocumenttest {

using boost::posix_time::ptime;
using shelltest::Shell;

namespace {

// Returns null for no document, for several, and for one of another class, so a test that asserts
// the result is not null has also proved that exactly one project is open.
ProjectDocument* onlyDocument(Shell& shell)
{
    const auto documents = shell.docs().GetDocumentsVector();
    return documents.size() == 1 ? wxDynamicCast(documents[0], ProjectDocument) : nullptr;
}

}  // namespace

// Walks the three ways a load can be refused. Each must give one message and leave neither a
// document nor a view behind.
TEST(ProjectDocument, RefusedFilesShowTheirMessageAndLeaveNothingOpen)
{
    struct Case {
        const char* name;
        bool unsupported;
        bool tooNew;
        const char* start;
    };
    // The two flags pick the message; with both false the load fails for no stated reason and the
    // general text is expected.
    const Case cases[] = {
        {"unsupported", true, false,
         "The file you attempted to load was created as a now unsupported"},
        {"too new", false, true,
         "The file you attempted to load was created using a later version"},
        {"corrupt", false, false, "There were errors while attempting to open file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh shell for each case keeps the messages and views of one from being counted in
        // the next.
        Shell shell;
        shell.files.loadSucceeds = false;
        shell.files.unsupported = c.unsupported;
        shell.files.tooNew = c.tooNew;
        shell.start({shell.makeFile("plan.qvx")});

        EXPECT_TRUE(shell.docs().GetDocumentsVector().empty());
        EXPECT_TRUE(shell.views.empty());
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        // Only the start of the text is compared here;
        // DamagedFileOpensNothingAndKeepsTheOpenProject compares whole messages.
        EXPECT_TRUE(shell.notifier.messages()[0].message.StartsWith(c.start));
        EXPECT_EQ(shell.notifier.messages()[0].caption, "Quorvia Project Manager");
    }
}

// Filling the project while loading must not count as a change by the user, or closing an
// untouched file would ask to save it.
TEST(ProjectDocument, OpenedFileIsUnmodifiedAndRefreshedWithLoadHint)
{
    Shell shell;
    const wxString path = shell.makeFile("plan.qvx");
    shell.start({path});
    ProjectDocument* document = onlyDocument(shell);
    ASSERT_NE(document, nullptr);

    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(document->GetDocumentSaved());
    EXPECT_EQ(document->GetFilename(), path);
    ASSERT_EQ(shell.views.size(), 1u);
    // An exact comparison: a plain load announces changed rows and does not ask for rescheduling,
    // unlike a new project.
    EXPECT_EQ(shell.views[0]->lastHint, UpdateMask::RowsChanged);
}

// A deprecated file still opens, unlike an unsupported one, but it starts out modified so that
// closing offers to write it again.
TEST(ProjectDocument, DeprecatedFileWarnsOnceAndStaysModified)
{
    Shell shell;
    shell.files.deprecated = true;
    shell.start({shell.makeFile("old.qvx")});
    ProjectDocument* document = onlyDocument(shell);
    ASSERT_NE(document, nullptr);

    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_TRUE(shell.notifier.messages()[0].message.StartsWith(
        "The Project you have just loaded was created as a now deprecated version"));
    EXPECT_TRUE(document->IsModified());

    // Closing asks to save; Yes writes the file where it came from.
    shell.notifier.clear();
    // The answer must be in place before Close, which puts its question and reads the reply within
    // the call.
    shell.notifier.scriptAnswers({wxYES});
    EXPECT_TRUE(document->Close());
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_TRUE(
        shell.notifier.messages()[0].message.StartsWith("Do you want to save changes to document"));
    ASSERT_EQ(shell.files.saved.size(), 1u);
    EXPECT_EQ(shell.files.saved[0], document->GetFilename());
}

// The save question has to come before the other file is read, since after reading it there would
// be nothing left to go back to.
TEST(ProjectDocument, CancelledSaveQuestionStopsOpeningAnother)
{
    Shell shell;
    shell.start({shell.makeFile("plan.qvx")});
    ProjectDocument* document = onlyDocument(shell);
    ASSERT_NE(document, nullptr);
    // The change is what brings up the save question; an unmodified document has none to cancel.
    document->Modify(true);

    shell.notifier.scriptAnswers({wxCANCEL});
    EXPECT_FALSE(document->OnOpenDocument(shell.makeFile("other.qvx")));
    // One load is that of plan.qvx at the start, so the reading of other.qvx never began.
    EXPECT_EQ(shell.files.loaded.size(), 1u);
    EXPECT_TRUE(document->IsModified());
}

// Runs a refused, a failed and a successful save on one document. The change set at the start has
// to survive the first two, as only the last may clear it.
TEST(ProjectDocument, SaveResults)
{
    Shell shell;
    shell.start({shell.makeFile("plan.qvx")});
    ProjectDocument* document = onlyDocument(shell);
    ASSERT_NE(document, nullptr);
    document->Modify(true);

    // An empty path fails silently.
    EXPECT_FALSE(document->OnSaveDocument(""));
    EXPECT_TRUE(shell.notifier.messages().empty());
    EXPECT_TRUE(shell.files.saved.empty());

    // A failed write says so and keeps the change.
    shell.files.saveSucceeds = false;
    const wxString target = shell.home().at("saved.qvx");
    EXPECT_FALSE(document->OnSaveDocument(target));
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].message, "Sorry, could not save file.");
    EXPECT_TRUE(document->IsModified());

    // The same target as in the failed attempt, so the outcome of the write is the only
    // difference.
    shell.files.saveSucceeds = true;
    EXPECT_TRUE(document->OnSaveDocument(target));
    EXPECT_FALSE(document->IsModified());
    // The document was opened from plan.qvx; a successful save moves it to the new path.
    EXPECT_EQ(document->GetFilename(), target);
}

// Two questions can stand in the way of closing: the warning while checking is on, then the save
// question. The test shows that a Yes to the first is remembered while No and Cancel are not.
TEST(ProjectDocument, CheckingModeCloseWarning)
{
    Shell shell;
    shell.start({shell.makeFile("plan.qvx")});
    ProjectDocument* document = onlyDocument(shell);
    ASSERT_NE(document, nullptr);
    shell.views[0]->checking = true;

    // No keeps it open and asks again next time; so does Cancel, which is
    // what Escape and the window's close box answer: only Yes closes.
    for (const int answer : {wxNO, wxCANCEL}) {
        SCOPED_TRACE(answer);
        shell.notifier.clear();
        shell.notifier.scriptAnswers({answer});
        EXPECT_FALSE(document->Close());
        // Had the refusal been stored as a confirmation, the next round of the loop would close
        // without the warning and fail on its message count.
        EXPECT_FALSE(document->closeConfirmed());
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        EXPECT_EQ(shell.notifier.messages()[0].caption, "ZAV Ivizozi");
        // Asserted rather than expected, because the next round goes on using the document
        // pointer, which is valid only while the document is open.
        ASSERT_EQ(shell.docs().GetDocumentsVector().size(), 1u);
    }

    // Yes, then Cancel at the save question: still open, and the next
    // attempt goes straight to the save question.
    document->Modify(true);
    shell.notifier.clear();
    // Answers are used in the order given: Yes goes to the warning, Cancel to the save question
    // that follows it.
    shell.notifier.scriptAnswers({wxYES, wxCANCEL});
    EXPECT_FALSE(document->Close());
    ASSERT_EQ(shell.notifier.messages().size(), 2u);
    EXPECT_EQ(shell.notifier.messages()[0].caption, "ZAV Ivizozi");

    shell.notifier.clear();
    shell.notifier.scriptAnswers({wxCANCEL});
    EXPECT_FALSE(document->Close());
    // A single message, and that the save question, shows that the earlier Yes still holds
    // although the close itself was cancelled.
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_TRUE(shell.notifier.messages()[0].message.StartsWith("Do you want to save changes"));
    EXPECT_EQ(shell.docs().GetDocumentsVector().size(), 1u);
    // Leaves no unsaved change behind for a later close to ask about.
    document->Modify(false);
}

namespace {

ProjectDocument* newProject(Shell& shell)
{
    shell.start();
    shell.docs().CreateDocument(wxEmptyString, wxDOC_NEW);
    return onlyDocument(shell);
}

}  // namespace

// Checks everything a new project is filled with from the user's four choices: title, description,
// start date and default calendar. The rest, such as the codes and the cost categories, is the
// same fixed starter content.
TEST(ProjectDocument, NewProjectHoldsTheStarterSchedule)
{
    Shell shell;
    shell.newProject =
        NewProjectChoice{"Bridge", "Deck renewal", boost::gregorian::date(2024, 3, 6), "6 Day"};
    ProjectDocument* document = newProject(shell);
    ASSERT_NE(document, nullptr);
    ProjectData& project = *document->getProject();

    EXPECT_EQ(project.title(), "Bridge");
    EXPECT_EQ(project.description(), "Deck renewal");
    EXPECT_EQ(project.baseUnit(), schedule::Day);
    ASSERT_EQ(project.storepoints().size(), 1u);
    const StorepointPtr storepoint = project.storepoints()[0];
    EXPECT_EQ(storepoint->getName(), "Storepoint 1");
    EXPECT_EQ(project.shownStorepoint(), storepoint);
    // A ptime made from a date alone is midnight, so the project start and both data dates are
    // expected at 2024-03-06 00:00.
    const ptime start(boost::gregorian::date(2024, 3, 6));
    EXPECT_EQ(storepoint->projectStart(), start);
    EXPECT_EQ(storepoint->dataDate, start);
    EXPECT_EQ(storepoint->proposedDataDate, start);

    const ActivityManager& schedule = *storepoint->activityManager();
    // The choice only selects the default; all three calendars must be there whichever was chosen.
    // "6 Day" is not the first of them, so merely taking the first would fail.
    ASSERT_TRUE(schedule.getDefaultCalendar());
    EXPECT_EQ(schedule.getDefaultCalendar()->getName(), "6 Day");
    std::vector<std::string> calendars;
    for (const auto& calendar : schedule.calendars())
        calendars.push_back(calendar->getName());
    EXPECT_EQ(calendars, (std::vector<std::string>{"5 Day", "6 Day", "7 Day"}));

    ASSERT_EQ(schedule.activityCount(), 1u);
    ASSERT_TRUE(schedule.hasActivity("10"));
    // Only the day is compared, so a start at a later hour of 6 March passes too.
    EXPECT_EQ(schedule.findActivity("10")->currentStart().date(), start.date());

    std::vector<wxString> codes;
    for (const auto& code : schedule.activityCodes()) {
        codes.push_back(code->getName());
        // The code's name is added to the failure text because the same three values are expected
        // of each code, and the values alone would not tell which one differs.
        EXPECT_EQ(code->getValues(), (CodeValueList{"Value 1", "Value 2", "Value 3"}))
            << code->getName();
    }
    EXPECT_EQ(codes,
              (std::vector<wxString>{"Project", "Phase", "Responsibility", "Area/Location"}));

    std::vector<TreeAccount> accounts;
    schedule.listCostAccounts(accounts);
    std::vector<wxString> categories;
    for (const TreeAccount& account : accounts) {
        // The list may hold other accounts, which are passed over; those found must be the five
        // categories in this order, each at the top level with no budget.
        if (account.description.StartsWith("Category")) {
            categories.push_back(account.description);
            EXPECT_EQ(account.parentId, 0);
            EXPECT_EQ(account.budget, 0.0);
        }
    }
    EXPECT_EQ(categories, (std::vector<wxString>{"Category 1", "Category 2", "Category 3",
                                                 "Category 4", "Category 5"}));

    // Every code has an option, none groups the rows, and the layout does
    // not count as changed.
    LayoutData& layout = *project.activeLayout();
    // Four options match the four activity codes checked above.
    EXPECT_EQ(layout.codeOptions().size(), 4u);
    EXPECT_TRUE(layout.shownCodeOptions().empty());
    EXPECT_FALSE(layout.isModified());
    // The lookup is itself the check: a layout without this bar style would throw.
    EXPECT_NO_THROW(layout.bar("Bar Activity"));

    EXPECT_EQ(document->projectTitle(), "Bridge");
    ASSERT_EQ(shell.views.size(), 1u);
    // Scheduled before it is first shown.
    EXPECT_EQ(shell.views[0]->lastHint, UpdateMask::LogicChanged | UpdateMask::Reschedule);

    // Untouched, it closes without a question.
    EXPECT_TRUE(document->Close());
    EXPECT_TRUE(shell.notifier.messages().empty());
}

// No choice is set on the shell, so creation is abandoned; the half-made document and its view
// must both be gone afterwards.
TEST(ProjectDocument, CancelledNewProjectLeavesNoDocument)
{
    Shell shell;
    EXPECT_EQ(newProject(shell), nullptr);
    EXPECT_TRUE(shell.docs().GetDocumentsVector().empty());
    EXPECT_TRUE(shell.views.empty());
}

TEST(ProjectDocument, ImportRefreshesWithReschedulingOnlyWhenAsked)
{
    for (const bool schedule : {false, true}) {
        SCOPED_TRACE(schedule);
        Shell shell;
        // The first flag stays true in both rounds; only the second, the wish to reschedule,
        // varies and must show up in the view's hint.
        shell.importOutcome = ImportOutcome{true, schedule};
        shell.start();
        ProjectDocument* document =
            createImportedDocument(shell.docs(), ImportRequest{importtag::Xer});
        ASSERT_NE(document, nullptr);
        // The document returned must be the one the manager holds, not a second one beside it.
        EXPECT_EQ(onlyDocument(shell), document);

        EXPECT_EQ(shell.imports, std::vector<int>{32});
        // The import fills a storepoint that brings no calendars of its own.
        ASSERT_EQ(document->getProject()->storepoints().size(), 1u);
        const StorepointPtr storepoint = document->getProject()->storepoints()[0];
        EXPECT_EQ(storepoint->getName(), "Storepoint 1");
        EXPECT_TRUE(storepoint->activityManager()->calendars().empty());
        ASSERT_EQ(shell.views.size(), 1u);
        // Compared exactly, so a reschedule nobody asked for fails the first round just as a
        // missing one fails the second.
        EXPECT_EQ(shell.views[0]->lastHint, schedule
                                                ? UpdateMask::RowsChanged | UpdateMask::Reschedule
                                                : int(UpdateMask::RowsChanged));
        // An imported project that was never saved may ask at shutdown.
        shell.notifier.scriptAnswers({wxNO});
    }
}

// A read may fail after it has produced part of a project. The open document must then keep its
// old project object, not one that is partly filled.
TEST(ProjectDocument, OpenTakesTheReadProjectOnlyWhenReadingSucceeds)
{
    Shell shell;
    shell.files.title = "First";
    shell.files.withoutBars = true;
    shell.start({shell.makeFile("plan.qvx")});
    ProjectDocument* document = onlyDocument(shell);
    ASSERT_NE(document, nullptr);
    // Kept to compare identity later: equal titles alone would not show that the object was left
    // in place.
    ProjectData* first = document->getProject();
    EXPECT_EQ(first->title(), "First");
    // A file without the built-in bar styles gets them.
    EXPECT_NO_THROW(first->activeLayout()->bar("Bar Activity"));

    shell.files.loadSucceeds = false;
    // A title different from the first makes any leak of the failed read visible in the last
    // check.
    shell.files.title = "Second";
    EXPECT_FALSE(document->OnOpenDocument(shell.makeFile("broken.qvx")));
    EXPECT_EQ(document->getProject(), first);
    EXPECT_EQ(first->title(), "First");
}

// A layout carries its own modified flag, apart from the document's. Close has to take it into
// account, or layout changes would be lost without a question.
TEST(ProjectDocument, ChangedLayoutCountsAsAChangeAtClose)
{
    Shell shell;
    shell.start({shell.makeFile("plan.qvx")});
    ProjectDocument* document = onlyDocument(shell);
    ASSERT_NE(document, nullptr);
    // Only the layout is marked; the test never calls Modify on the document, so the question can
    // come from nowhere else.
    document->getProject()->activeLayout()->setModified(true);

    // Cancel keeps it open and forgets that the change was noted...
    shell.notifier.scriptAnswers({wxCANCEL});
    EXPECT_FALSE(document->Close());
    EXPECT_FALSE(document->layoutChangeNoted());
    ASSERT_EQ(shell.notifier.messages().size(), 1u);

    // ...so that the next attempt asks again; No closes without writing.
    shell.notifier.clear();
    shell.notifier.scriptAnswers({wxNO});
    EXPECT_TRUE(document->Close());
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_TRUE(shell.notifier.messages()[0].message.StartsWith("Do you want to save changes"));
    // The layout change was declined, so nothing may have been written on the way out.
    EXPECT_TRUE(shell.files.saved.empty());
}

// Takes a new project through a real save, close and open, and checks that what the user chose and
// the starter content both come back.
TEST(ProjectDocument, SavedProjectOpensAgainWithItsContent)
{
    Shell shell;
    // The file is really written and read here, so the checks below see what the format kept and
    // not what the fixture made up.
    shell.realFiles = true;
    shell.newProject =
        NewProjectChoice{"Bridge", "Deck renewal", boost::gregorian::date(2024, 3, 6), "7 Day"};
    ProjectDocument* document = newProject(shell);
    ASSERT_NE(document, nullptr);
    const wxString path = shell.home().at("bridge.qvx");
    ASSERT_TRUE(document->OnSaveDocument(path));
    EXPECT_TRUE(shell.notifier.messages().empty());
    document->Modify(false);
    // The first document must be gone before the file is opened again, so that onlyDocument below
    // can only find the one just read. The old pointer is not used after this line; it is
    // reassigned below.
    ASSERT_TRUE(shell.docs().CloseDocuments(true));

    // With a path and wxDOC_SILENT the manager opens that file without showing a file dialog.
    shell.docs().CreateDocument(path, wxDOC_SILENT);
    document = onlyDocument(shell);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(shell.notifier.messages().empty());
    // Reading must leave the project unmodified, though filling it sets the same values a user's
    // edits would.
    EXPECT_FALSE(document->IsModified());
    const ProjectData& project = *document->getProject();
    EXPECT_EQ(project.title(), "Bridge");
    EXPECT_EQ(project.description(), "Deck renewal");
    ASSERT_EQ(project.storepoints().size(), 1u);
    const StorepointPtr storepoint = project.shownStorepoint();
    ASSERT_TRUE(storepoint);
    EXPECT_EQ(storepoint->getName(), "Storepoint 1");
    EXPECT_EQ(storepoint->dataDate, ptime(boost::gregorian::date(2024, 3, 6)));
    const ActivityManager& schedule = *storepoint->activityManager();
    EXPECT_TRUE(schedule.hasActivity("10"));
    ASSERT_TRUE(schedule.getDefaultCalendar());
    // "7 Day" is the last calendar of a new project, so a reader that lost the choice and took the
    // first would be found out.
    EXPECT_EQ(schedule.getDefaultCalendar()->getName(), "7 Day");
    EXPECT_EQ(schedule.activityCodes().size(), 4u);
}

// Makes every damaged file from one good save, so that each case differs from a readable file in a
// known way. Each is opened twice, as a new document and into the one already open, and neither
// may disturb the open project.
TEST(ProjectDocument, DamagedFileOpensNothingAndKeepsTheOpenProject)
{
    Shell shell;
    shell.realFiles = true;
    shell.newProject = NewProjectChoice{"Bridge", "", boost::gregorian::date(2024, 3, 6), "5 Day"};
    ProjectDocument* document = newProject(shell);
    ASSERT_NE(document, nullptr);
    const wxString path = shell.home().at("bridge.qvx");
    ASSERT_TRUE(document->OnSaveDocument(path));
    // Remembered so that the loop can tell the same project object from an equal one put in its
    // place.
    ProjectData* project = document->getProject();

    std::string saved;
    {
        std::ifstream in(qrv::toUtf8(path), std::ios::binary);
        saved.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(saved.size(), 64u);
    // The same project as plain XML under an uncompressed header, without
    // its settings element: a container whose settings part is damaged.
    const size_t headerEnd = saved.find('\n');
    ASSERT_NE(headerEnd, std::string::npos);
    std::string xml;
    wxString inflateError;
    // The size argument caps the inflated text at 1 << 24, or 16777216 bytes. The XML is needed in
    // plain form because the edits below search for its elements.
    ASSERT_TRUE(inflateBounded(std::string_view(saved).substr(headerEnd + 1), size_t(1) << 24, xml,
                               inflateError));
    // A layout whose timescale names a unit there is none of.
    std::string badUnit = xml;
    // Finds the first unit attribute after the first timescale element. If the element is missing,
    // the inner search gives npos, the outer one then finds nothing either, and the assertion
    // stops the test.
    const size_t unitAt = badUnit.find("unit=\"", badUnit.find("<timescale"));
    ASSERT_NE(unitAt, std::string::npos);
    // unit=" is six characters long, so the value starts at unitAt + 6. With unitAt 100 and the
    // closing quote at 109, the length is 109 - 106 = 3 and only the value is replaced, not its
    // quotes.
    badUnit.replace(unitAt + 6, badUnit.find('"', unitAt + 6) - unitAt - 6, "Fortnights");
    const size_t settingsAt = xml.find("<settings ");
    ASSERT_NE(settingsAt, std::string::npos);
    // Cuts from the opening bracket through the closing "/>", whose two characters the + 2 takes
    // along: with the element at 200 and "/>" at 240, 42 characters go. The rest stays well-formed
    // XML.
    xml.erase(settingsAt, xml.find("/>", settingsAt) + 2 - settingsAt);
    // The edited XML is no longer compressed, so the header has to say so, or the reader would try
    // to inflate plain text.
    const std::string plainHeader = "QVX!!!!|VERSION=0.54|COMPRESSION=no|!!!!XVQ\n";
    const std::string noSettings = plainHeader + xml;
    // The part taken from the save begins with the header's newline, so the text before it carries
    // none. The compressed contents stay intact, which leaves the version as the only thing wrong.
    auto withVersion = [&saved, headerEnd](const std::string& version) {
        return "QVX!!!!|VERSION=" + version + "|COMPRESSION=yes|!!!!XVQ" + saved.substr(headerEnd);
    };

    const std::string opening = "There were errors while attempting to open file\n\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    };
    // The versions lie just outside what the messages name as readable, 0.25 to 0.54: 0.20 is too
    // old and 0.55 too new. The PNG bytes are given a length of 16 because they hold zero bytes,
    // at which a string made from the bare literal would end.
    const Case cases[] = {
        {"truncated", saved.substr(0, saved.size() / 2),
         opening + "The compressed contents end too early; the file is truncated."},
        {"not a project", "<?xml version=\"1.0\"?>\n<recipe><step/></recipe>\n",
         opening + "The file holds no \"project\" element."},
        {"empty", "", opening + "The file is empty."},
        {"not a container", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
         opening + "The file is not a project file: it begins neither with a project file "
                   "header nor with XML."},
        {"damaged settings", noSettings,
         opening + "These parts of the project could not be read: settings."},
        {"damaged layout", plainHeader + badUnit,
         opening + "These parts of the project could not be read: layouts (not a unit word: "
                   "'Fortnights')."},
        // A version that is no number, or none, is damage: the reader's own
        // reason, never the old or the newer version's text.
        {"damaged version", withVersion("0.5x"),
         opening + "The file's format version \"0.5x\" is damaged: it is no version number."},
        {"no version", "QVX!!!!|COMPRESSION=yes|!!!!XVQ" + saved.substr(headerEnd),
         opening + "The file names no format version."},
        {"old version", withVersion("0.20"),
         "The file you attempted to load was created as a now unsupported version of the file "
         "format. This file is only openable using an older version of this software. Sorry for "
         "any inconvience this may cause you.\n\nThe file has format version 0.20, which is no "
         "longer supported; the oldest version read is 0.25."},
        {"newer version", withVersion("0.55"),
         "The file you attempted to load was created using a later version of this software and "
         "is unsupported by the the version you are currently using. Please upgrade your copy of "
         "this software if you'd like to be able to open this file.\n\nThe file has format "
         "version 0.55; it was made by a later version of this program, which reads versions up "
         "to 0.54."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString damaged = shell.home().at(std::string(c.name) + ".qvx");
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the file is opened.
        std::ofstream(qrv::toUtf8(damaged), std::ios::binary) << c.bytes;
        // Drops the messages of the previous case, including any from its second attempt, so that
        // the count below is this case's own.
        shell.notifier.clear();

        // Opened as a new document: refused with one message that says
        // what is wrong, nothing left.
        shell.docs().CreateDocument(damaged, wxDOC_SILENT);
        // The one document is the project opened at the start; a second would be the refused file
        // left open.
        EXPECT_EQ(shell.docs().GetDocumentsVector().size(), 1u);
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        EXPECT_EQ(shell.notifier.messages()[0].message, qrv::fromUtf8(c.message));

        // Into the open document: its project stays as it was.
        EXPECT_FALSE(document->OnOpenDocument(damaged));
        // The same object, with its title and its single activity, shows that the failed read
        // neither replaced the project nor emptied it. The next case relies on this too, as all of
        // them share the one document.
        EXPECT_EQ(document->getProject(), project);
        EXPECT_EQ(project->title(), "Bridge");
        EXPECT_EQ(project->shownStorepoint()->activityManager()->activityCount(), 1u);
    }
}

}  // namespace projectdocumenttest
