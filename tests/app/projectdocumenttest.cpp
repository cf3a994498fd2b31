// Opening, saving and closing a project document: the messages for files
// that cannot be read, the save question, and the close guard while the
// schedule checker runs.
#include <gtest/gtest.h>
#include <wx/docview.h>

#include "app/projectdocument.h"
#include "app/projectviewupdatehints.h"
#include "shellfixture.h"

using shelltest::Shell;

namespace {

ProjectDocument* onlyDocument(Shell& shell)
{
    const auto documents = shell.docs().GetDocumentsVector();
    return documents.size() == 1 ? wxDynamicCast(documents[0], ProjectDocument) : nullptr;
}

}  // namespace

TEST(ProjectDocument, RefusedFilesShowTheirMessageAndLeaveNothingOpen)
{
    struct Case {
        const char* name;
        bool unsupported;
        bool tooNew;
        const char* start;
    };
    const Case cases[] = {
        {"unsupported", true, false,
         "The file you attempted to load was created as a now unsupported"},
        {"too new", false, true,
         "The file you attempted to load was created using a later version"},
        {"corrupt", false, false, "There were errors while attempting to open file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shell shell;
        shell.files.loadSucceeds = false;
        shell.files.unsupported = c.unsupported;
        shell.files.tooNew = c.tooNew;
        shell.start({shell.makeFile("plan.qvx")});

        EXPECT_TRUE(shell.docs().GetDocumentsVector().empty());
        EXPECT_TRUE(shell.views.empty());
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        EXPECT_TRUE(shell.notifier.messages()[0].message.StartsWith(c.start));
        EXPECT_EQ(shell.notifier.messages()[0].caption, "Quorvia Project Manager");
    }
}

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
    EXPECT_EQ(shell.views[0]->lastHint, ProjectViewUpdateHints::kLoaded);
}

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
    shell.notifier.scriptAnswers({wxYES});
    EXPECT_TRUE(document->Close());
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_TRUE(
        shell.notifier.messages()[0].message.StartsWith("Do you want to save changes to document"));
    ASSERT_EQ(shell.files.saved.size(), 1u);
    EXPECT_EQ(shell.files.saved[0], document->GetFilename());
}

TEST(ProjectDocument, CancelledSaveQuestionStopsOpeningAnother)
{
    Shell shell;
    shell.start({shell.makeFile("plan.qvx")});
    ProjectDocument* document = onlyDocument(shell);
    ASSERT_NE(document, nullptr);
    document->Modify(true);

    shell.notifier.scriptAnswers({wxCANCEL});
    EXPECT_FALSE(document->OnOpenDocument(shell.makeFile("other.qvx")));
    EXPECT_EQ(shell.files.loaded.size(), 1u);
    EXPECT_TRUE(document->IsModified());
}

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

    shell.files.saveSucceeds = true;
    EXPECT_TRUE(document->OnSaveDocument(target));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetFilename(), target);
}

TEST(ProjectDocument, CheckingModeCloseWarning)
{
    Shell shell;
    shell.start({shell.makeFile("plan.qvx")});
    ProjectDocument* document = onlyDocument(shell);
    ASSERT_NE(document, nullptr);
    shell.views[0]->checking = true;

    // No keeps it open and asks again next time.
    shell.notifier.scriptAnswers({wxNO});
    EXPECT_FALSE(document->Close());
    EXPECT_FALSE(document->closeConfirmed());

    // Yes, then Cancel at the save question: still open, and the next
    // attempt goes straight to the save question.
    document->Modify(true);
    shell.notifier.clear();
    shell.notifier.scriptAnswers({wxYES, wxCANCEL});
    EXPECT_FALSE(document->Close());
    ASSERT_EQ(shell.notifier.messages().size(), 2u);
    EXPECT_EQ(shell.notifier.messages()[0].caption, "ZAV Ivizozi");

    shell.notifier.clear();
    shell.notifier.scriptAnswers({wxCANCEL});
    EXPECT_FALSE(document->Close());
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_TRUE(shell.notifier.messages()[0].message.StartsWith("Do you want to save changes"));
    EXPECT_EQ(shell.docs().GetDocumentsVector().size(), 1u);
    document->Modify(false);
}
