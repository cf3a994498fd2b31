// Imports into new documents: the request the main frame hands over, the
// document that is kept or discarded, and paths that are only ever files.
#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/log.h>

#include "app/commandids.h"
#include "app/importtags.h"
#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "app/startpage.h"
#include "command/projectviewupdatehints.h"
#include "project/projectdata.h"
#include "shellfixture.h"

namespace importdocumenttest {

using shelltest::Shell;

namespace {

// Asks the frame about a command as a menu does before it is shown. GetSetEnabled is true only if
// a handler gave an answer, so a command nobody answers counts as disabled here, although the
// event alone would not say so.
bool menuEnabled(MainQuorviaFrame& frame, int command)
{
    wxUpdateUIEvent event(command);
    event.SetEventObject(&frame);
    frame.GetEventHandler()->ProcessEvent(event);
    return event.GetSetEnabled() && event.GetEnabled();
}

// Sends the command straight to the frame's handlers and then pumps events, so that what the
// command leaves pending is done before the caller checks.
void sendMenu(MainQuorviaFrame& frame, int command)
{
    wxCommandEvent event(wxEVT_MENU, command);
    event.SetEventObject(&frame);
    frame.GetEventHandler()->ProcessEvent(event);
    shelltest::pump();
}

TEST(ImportDocument, TheMenuRequestsAnImportIntoANewDocument)
{
    Shell shell;
    shell.importOutcome = ImportOutcome{true, false};
    shell.start();
    sendMenu(shell.frame(), cmd::ImportXer);
    // The shell notes the kind of every import asked for; 32 is the one for XER.
    EXPECT_EQ(shell.imports, std::vector<int>{32});
    const auto documents = shell.docs().GetDocumentsVector();
    ASSERT_EQ(documents.size(), 1u);
    // Once imported, the document is a new project under the framework's
    // default name.
    EXPECT_NE(documents[0]->GetFilename(), "<:IMPORT/XER");
    EXPECT_FALSE(documents[0]->GetFilename().empty());
    EXPECT_FALSE(documents[0]->IsModified());
    // One view, last told that the rows changed: the imported rows have to reach a view that
    // already exists.
    ASSERT_EQ(shell.views.size(), 1u);
    EXPECT_EQ(shell.views[0]->lastHint, int(UpdateMask::RowsChanged));
    EXPECT_FALSE(shell.startPage()->IsShown());

    const struct {
        int command;
        int kind;
    } commands[] = {{cmd::ImportP3, 4},
                    {cmd::ImportSuretrak, 8},
                    {cmd::ImportMpx, 1},
                    {cmd::ImportMsXml, 2},
                    {cmd::ImportCsv, 16}};
    for (const auto& c : commands) {
        // Cleared each round, so the comparison proves that the command asked for exactly one
        // import, of its own kind.
        shell.imports.clear();
        sendMenu(shell.frame(), c.command);
        EXPECT_EQ(shell.imports, std::vector<int>{c.kind});
    }
    // Nothing below asks a question, so these answers are for any that come while the shell goes
    // away with its projects still open.
    shell.notifier.scriptAnswers(std::vector<int>(10, wxNO));
}

// A failed import gives a null document and leaves neither document nor view behind.
TEST(ImportDocument, AFailedImportLeavesNoDocument)
{
    Shell shell;
    shell.importOutcome = ImportOutcome{false, false};
    shell.start();
    EXPECT_EQ(createImportedDocument(shell.docs(), ImportRequest{importtag::Xer}), nullptr);
    // The import was really tried, so the document is missing because it failed and not because
    // nobody asked.
    EXPECT_EQ(shell.imports, std::vector<int>{32});
    EXPECT_TRUE(shell.docs().GetDocumentsVector().empty());
    EXPECT_TRUE(shell.views.empty());
    // A request without a kind is turned down before any import is tried: the count stays at the
    // one from above.
    EXPECT_EQ(createImportedDocument(shell.docs(), ImportRequest{}), nullptr);
    EXPECT_EQ(shell.imports.size(), 1u);
}

TEST(ImportDocument, ATagTextIsOnlyEverAFileName)
{
    for (const char* tag : {"<:IMPORT/XER", "<:IMPORT/MPX", "<:IMPORT/P3:>"}) {
        SCOPED_TRACE(tag);
        Shell shell;
        // The document has to go to the disk here, as the error expected below comes from a file
        // that does not exist.
        shell.realFiles = true;
        shell.importOutcome = ImportOutcome{true, false};
        {
            // From the command line: no template reads such a name.
            wxLogNull quiet;
            shell.start({tag});
        }
        EXPECT_TRUE(shell.imports.empty());
        EXPECT_TRUE(shell.docs().GetDocumentsVector().empty());

        // Handed to the document as the path of a file to open, as the
        // recent-files list or the Open command would: a file that cannot be
        // read, and no import.
        auto* projects =
            static_cast<wxDocTemplate*>(shell.docs().GetTemplates().GetFirst()->GetData());
        // CreateDocument only builds the document and its view; the path is not read until
        // OnOpenDocument.
        wxDocument* document = projects->CreateDocument(tag, wxDOC_SILENT);
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(shell.imports.empty());
        EXPECT_FALSE(document->OnOpenDocument(tag));
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        EXPECT_EQ(shell.notifier.messages()[0].message,
                  wxString("There were errors while attempting to open file\n\nCould not open ") + tag +
                      ": No such file or directory.");
        // Deleting the last view deletes the document as well, so the pointer must not be used
        // after this.
        document->DeleteAllViews();
        EXPECT_TRUE(shell.docs().GetDocumentsVector().empty());
    }
}

TEST(ImportDocument, ImportItemsWithoutAnEngineAreDisabled)
{
    Shell shell;
    // Only kind 32 has an engine, so the XER item alone stays enabled and the other five go grey.
    shell.importAvailable = [](int kind) { return kind == 32; };
    shell.start();
    EXPECT_TRUE(menuEnabled(shell.frame(), cmd::ImportXer));
    for (int command :
         {cmd::ImportP3, cmd::ImportSuretrak, cmd::ImportMpx, cmd::ImportMsXml, cmd::ImportCsv})
        EXPECT_FALSE(menuEnabled(shell.frame(), command)) << command;
}

TEST(ImportDocument, ExportsGoThroughTheProgramsExportCommand)
{
    Shell shell;
    shell.newProject = NewProjectChoice{"Bridge", "", boost::gregorian::date(2024, 3, 4), "5 Day"};
    shell.start();
    // wxDOC_NEW makes a new project instead of opening a file; the choice set above supplies its
    // details.
    shell.docs().CreateDocument(wxEmptyString, wxDOC_NEW);
    const auto documents = shell.docs().GetDocumentsVector();
    ASSERT_EQ(documents.size(), 1u);
    auto* document = wxDynamicCast(documents[0], ProjectDocument);
    ASSERT_NE(document, nullptr);

    // exportProject hands back the program's own result, still false at this point. The refused
    // format 4 is recorded all the same, which is why both numbers appear below.
    EXPECT_FALSE(document->exportProject(4));
    shell.exportResult = true;
    EXPECT_TRUE(document->exportProject(8));
    EXPECT_EQ(shell.exports, (std::vector<unsigned>{4, 8}));
    // Without a word from the program, no format counts as exportable.
    EXPECT_FALSE(ProjectDocument::canExport(4));
}

// canExport is static and needs no document: the answer comes from the function the shell was
// given.
TEST(ImportDocument, ExportableFormatsAreThoseTheProgramNames)
{
    Shell shell;
    shell.exportAvailable = [](unsigned format) { return format == 16; };
    shell.start();
    EXPECT_TRUE(ProjectDocument::canExport(16));
    EXPECT_FALSE(ProjectDocument::canExport(4));
}

}  // namespace

}  // namespace importdocumenttest
