// Saving onto a project file that may not be written: the toolbar's Save
// says it could not save, the file stays as it was, and the backup made
// before the attempt stays beside it.
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <wx/toolbar.h>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "model/activitymanager.h"
#include "picture.h"
#include "projectviewfixture.h"
#include "tempdir.h"

namespace readonlysavetest {

using pvtest::ViewShell;

namespace {

std::string readAll(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

mode_t modeOf(const wxString& path)
{
    struct stat st {};
    return ::stat(path.utf8_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace

// No write permission bit counts as read-only for every user, root included.
TEST(ReadOnlySave, SaveOntoAReadOnlyFileFailsAndChangesNothing)
{
    ViewShell::Options options;
    options.projectFiles = true;
    ViewShell shell(options);
    ProjectDocument* document = shell.newProject(3);
    ASSERT_NE(document, nullptr);
    qvtest::TempDir folder;
    const wxString plan = folder.at("plan.qvx");
    ASSERT_TRUE(document->OnSaveDocument(plan));
    const std::string saved = readAll(plan);
    ASSERT_FALSE(saved.empty());
    ASSERT_EQ(::chmod(plan.utf8_str(), 0444), 0);

    ViewShell::scheduleOf(document).findActivity("A1")->setDescription("changed");
    document->Modify(true);
    MainQuorviaFrame* frame = shell.app().mainFrame();
    ASSERT_NE(frame, nullptr);
    wxCommandEvent save(wxEVT_TOOL, wxID_SAVE);
    save.SetEventObject(frame->toolbar());
    frame->ProcessWindowEvent(save);
    pvtest::pump();

    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].message, "Sorry, could not save file.");
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(readAll(plan), saved);
    EXPECT_EQ(modeOf(plan), 0444u);
    EXPECT_EQ(readAll(folder.at("plan.backup.qvx")), saved);
    EXPECT_GT(qvtest::saveWindowPicture(*frame, "read-only-save-refused"), 2u);

    // Made writable again, the same Save writes it and leaves no backup.
    ASSERT_EQ(::chmod(plan.utf8_str(), 0644), 0);
    ASSERT_EQ(::remove(folder.at("plan.backup.qvx").utf8_str()), 0);
    shell.notifier.clear();
    frame->ProcessWindowEvent(save);
    pvtest::pump();
    EXPECT_TRUE(shell.notifier.messages().empty());
    EXPECT_FALSE(document->IsModified());
    EXPECT_NE(readAll(plan), saved);
    EXPECT_FALSE(wxFileExists(folder.at("plan.backup.qvx")));
    document->Modify(false);
}

}  // namespace readonlysavetest
