// The report templates the program ships, made from the sample project:
// each expands completely and reads well in the HTML window the preview
// and a browser both render (a picture of each is kept as an artifact).
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>

#include "app/projectdocument.h"
#include "dialogfixture.h"
#include "modalscript.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "report/reporttemplate.h"
#include "testenv.h"

namespace shippedreportstest {

namespace {

TEST(ShippedReports, EachTemplateExpandsFromTheSample)
{
    dialogtest::DialogShell shell(dialogtest::kToday, dialogtest::realFiles);
    ProjectDocument* document = shell.openSample();
    ASSERT_NE(document, nullptr);
    ProjectData* project = document->getProject();

    wxArrayString files;
    wxDir::GetAllFiles(QV_REPORTS_DIR, &files, "*.tpl", wxDIR_FILES);
    files.Sort();
    ASSERT_EQ(files.size(), 4u);
    for (const wxString& path : files) {
        const wxString name = wxFileName(path).GetName();
        SCOPED_TRACE(name.ToStdString());
        ReportTemplate report(QV_REPORTS_DIR, wxFileName(path).GetFullName(), project);
        EXPECT_FALSE(report.getTitle().empty());
        EXPECT_FALSE(report.getDescription().empty());
        report.organizeByCodes = name == "activity-list";
        const wxString html = report.expand();
        ASSERT_FALSE(html.empty());
        EXPECT_EQ(html.find("{{"), wxString::npos);
        EXPECT_NE(html.find(project->title()), wxString::npos);
        EXPECT_EQ(html.find("No activities found"), wxString::npos);
        {
            std::ofstream out(qvtest::artifactDir() + "/report-" + name.ToStdString() + ".html",
                              std::ios::binary);
            const wxScopedCharBuffer bytes = html.utf8_str();
            out.write(bytes.data(), bytes.length());
        }

        auto* frame = new wxFrame(nullptr, wxID_ANY, report.getTitle(), wxDefaultPosition,
                                  wxSize(1000, 1000));
        auto* window = new wxHtmlWindow(frame);
        window->SetPage(html);
        frame->Show();
        EXPECT_GT(qvtest::saveScreenshot(*frame, "report-" + name.ToStdString() + ".png"), 2u);
        frame->Destroy();
        dialogtest::pump();
    }
}

// Titles and names come from imported files too: no shipped template lets
// them add markup.
TEST(ShippedReports, NamesAreWrittenAsText)
{
    ProjectData project;
    project.setTitle("<script>alert(1)</script> & \"Co\"");
    StorepointPtr storepoint = project.createStorepoint("Current", true);
    Activity a("A1", schedule::Day);
    a.setDescription("<b>bold</b>");
    a.setNotes("<i>note</i>");
    storepoint->activityManager()->addActivity(a);
    storepoint->activityManager()->addActivityCode("<u>code</u>");
    storepoint->activityManager()->addActivityCodeValue("<u>code</u>", "<s>v</s>");

    wxArrayString files;
    wxDir::GetAllFiles(QV_REPORTS_DIR, &files, "*.tpl", wxDIR_FILES);
    ASSERT_FALSE(files.empty());
    for (const wxString& path : files) {
        SCOPED_TRACE(path.ToStdString());
        ReportTemplate report(QV_REPORTS_DIR, wxFileName(path).GetFullName(), &project);
        for (bool grouped : {false, true}) {
            report.organizeByCodes = grouped;
            const wxString html = report.expand();
            for (const char* markup : {"<script>", "<b>bold", "<i>note", "<u>code", "<s>v"})
                EXPECT_EQ(html.find(markup), wxString::npos) << markup;
            EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;Co&quot;"),
                      wxString::npos);
        }
    }
}

}  // namespace

}  // namespace shippedreportstest
