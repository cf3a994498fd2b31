// The whole shell on a real project: the application starts with the
// shipped sample on its command line, shows it in the main frame, saves it
// under a new name and opens that copy again unchanged.
#include <string>

#include <gtest/gtest.h>
#include <wx/docmdi.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include "../projectfile/projectcompare.h"
#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "modalscript.h"
#include "project/projectdata.h"
#include "projectfile/projectserializer.h"
#include "samples/sampleproject.h"
#include "shellfixture.h"

namespace sampleprojecttest {

using shelltest::Shell;

namespace {

ProjectDocument* onlyDocument(Shell& shell)
{
    const auto documents = shell.docs().GetDocumentsVector();
    return documents.size() == 1 ? wxDynamicCast(documents[0], ProjectDocument) : nullptr;
}

std::vector<wxString> menuTitles(wxMenuBar* bar)
{
    std::vector<wxString> titles;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        titles.push_back(wxMenuItem::GetLabelText(bar->GetMenuLabel(i)));
    return titles;
}

}  // namespace

TEST(SampleProject, OpensInTheMainFrameAndSavesToANewFileThatReopensEqual)
{
    const std::string samplePath =
        std::string(QV_SAMPLES_DIR) + "/" + samples::kRiversideClinicFile;
    const wxString sample = wxString::FromUTF8(samplePath);
    // The file as the project file reader gives it, to compare with.
    ProjectData expected;
    ASSERT_TRUE(ProjectSerializer(expected).load(samplePath));

    Shell shell;
    shell.realFiles = true;
    shell.programViews = true;
    shell.start({sample});

    // Opened from the command line without a single message.
    EXPECT_TRUE(shell.notifier.messages().empty());
    ProjectDocument* document = onlyDocument(shell);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetFilename(), sample);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetDocumentTemplate()->GetDescription(), "Quorvia Project (XML)");
    EXPECT_EQ(document->GetDocumentTemplate()->GetFileFilter(), "*.qvx");

    const ProjectData& project = *document->getProject();
    EXPECT_TRUE(pftest::sameProject(expected, project));
    EXPECT_EQ(project.title(), "Riverside Clinic");
    ASSERT_EQ(project.storepoints().size(), 2u);
    ASSERT_TRUE(project.shownStorepoint());
    EXPECT_EQ(project.shownStorepoint()->getName(), "Update 1 - May");
    EXPECT_EQ(project.shownStorepoint()->activityManager()->activityCount(), 45u);
    EXPECT_EQ(project.activeLayout()->comparisonCount(), 2u);

    // The main frame: its title, its menus, the project's window inside it,
    // the project tools enabled and the file in Recent Projects.
    MainQuorviaFrame& frame = shell.frame();
    EXPECT_EQ(frame.GetTitle(), "Quorvia Project Manager");
    EXPECT_EQ(menuTitles(frame.GetMenuBar()),
              (std::vector<wxString>{"File", "Format", "Tools", "Help"}));
    for (const int id : {wxID_NEW, wxID_OPEN, wxID_EXIT})
        EXPECT_NE(frame.fileMenu()->FindItem(id), nullptr) << id;
    ASSERT_EQ(document->GetViews().size(), 1u);
    auto* window = wxDynamicCast(document->GetFirstView()->GetFrame(), wxDocMDIChildFrame);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    // Titled with the project until the framework names the file in it.
    EXPECT_TRUE(window->GetTitle() == project.title() ||
                window->GetTitle() == document->GetUserReadableName())
        << window->GetTitle();
    EXPECT_TRUE(frame.toolbar()->GetToolEnabled(23));
    ASSERT_GE(shell.docs().GetFileHistory()->GetCount(), 1u);
    EXPECT_EQ(shell.docs().GetFileHistory()->GetHistoryFile(0), sample);

    EXPECT_GT(qvtest::saveScreenshot(frame, "mainframe_project.png"), 8u);

    // Saved under a new name, the document follows the copy; closed and
    // opened again, the copy holds the same project.
    const wxString copy = shell.home().at("Riverside copy.qvx");
    ASSERT_TRUE(document->OnSaveDocument(copy));
    EXPECT_EQ(document->GetFilename(), copy);
    EXPECT_FALSE(document->IsModified());
    // The toolbar's Save goes through the document manager to that file.
    document->Modify(true);
    wxCommandEvent save(wxEVT_TOOL, wxID_SAVE);
    save.SetEventObject(frame.toolbar());
    frame.ProcessWindowEvent(save);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetFilename(), copy);
    ASSERT_TRUE(shell.docs().CloseDocuments(true));
    shelltest::pump();
    EXPECT_TRUE(shell.notifier.messages().empty());
    EXPECT_FALSE(frame.toolbar()->GetToolEnabled(23));

    shell.docs().CreateDocument(copy, wxDOC_SILENT);
    shelltest::pump();
    ProjectDocument* reopened = onlyDocument(shell);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(shell.notifier.messages().empty());
    EXPECT_FALSE(reopened->IsModified());
    EXPECT_TRUE(pftest::sameProject(expected, *reopened->getProject()));
}

}  // namespace sampleprojecttest
