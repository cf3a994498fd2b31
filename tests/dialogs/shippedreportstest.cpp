// The report templates the program ships, made from the sample project:
// each expands completely and reads well in the HTML window the preview
// and a browser both render (a picture of each is kept as an artifact).
#include <fstream>
#include <string>
#include <tuple>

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
#include "model/relationship.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "report/reporttemplate.h"
#include "testenv.h"

namespace shippedreportstest {

namespace {

// Expands the report templates against three projects: the sample, a small one whose names hold
// markup, and a three-row schedule with known dates. Each test prepares its project first, builds
// a ReportTemplate on it, sets organizeByCodes where grouping matters, and then searches the
// single string that expand() returns. The checks therefore depend on the exact text the templates
// write, down to cell tags and date format. The sample test also shows each page in a window and
// leaves its HTML and a picture in the artifact folder.
TEST(ShippedReports, EachTemplateExpandsFromTheSample)
{
    dialogtest::DialogShell shell(dialogtest::kToday, dialogtest::realFiles);
    ProjectDocument* document = shell.openSample();
    ASSERT_NE(document, nullptr);
    ProjectData* project = document->getProject();

    wxArrayString files;
    wxDir::GetAllFiles(QV_REPORTS_DIR, &files, "*.tpl", wxDIR_FILES);
    // The order a directory is listed in can differ between file systems; sorting makes each run
    // take the templates in the same order.
    files.Sort();
    // The exact count also keeps the loop from passing on an empty list. A template added to the
    // folder needs this number raised.
    ASSERT_EQ(files.size(), 4u);
    for (const wxString& path : files) {
        const wxString name = wxFileName(path).GetName();
        SCOPED_TRACE(name.ToStdString());
        ReportTemplate report(QV_REPORTS_DIR, wxFileName(path).GetFullName(), project);
        EXPECT_FALSE(report.getTitle().empty());
        EXPECT_FALSE(report.getDescription().empty());
        // GetName() drops the extension, so the comparison is with the bare name. Only this
        // template is expanded grouped here; the others run ungrouped.
        report.organizeByCodes = name == "activity-list";
        const wxString html = report.expand();
        ASSERT_FALSE(html.empty());
        // An opening brace pair left in the output marks a tag that expand() did not replace.
        EXPECT_EQ(html.find("{{"), wxString::npos);
        EXPECT_NE(html.find(project->title()), wxString::npos);
        EXPECT_EQ(html.find("No activities found"), wxString::npos);
        {
            // The block ends the stream's life, so the file is flushed and closed before the
            // window work starts. Binary mode keeps the line ends as the template wrote them.
            std::ofstream out(qvtest::artifactDir() + "/report-" + name.ToStdString() + ".html",
                              std::ios::binary);
            // The length counts UTF-8 bytes, not characters, so text outside ASCII is written
            // whole.
            const wxScopedCharBuffer bytes = html.utf8_str();
            out.write(bytes.data(), bytes.length());
        }

        auto* frame = new wxFrame(nullptr, wxID_ANY, report.getTitle(), wxDefaultPosition,
                                  wxSize(1000, 1000));
        auto* window = new wxHtmlWindow(frame);
        window->SetPage(html);
        frame->Show();
        EXPECT_GT(qvtest::saveScreenshot(*frame, "report-" + name.ToStdString() + ".png"), 2u);
        // Destroying a frame only queues its deletion; the pump lets that happen before the next
        // template opens its own.
        frame->Destroy();
        dialogtest::pump();
    }
}

// Titles and names come from imported files too: no shipped template lets
// them add markup.
TEST(ShippedReports, NamesAreWrittenAsText)
{
    ProjectData project;
    // The title holds angle brackets, an ampersand and quotes, so one string exercises each of
    // these escapes.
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
            // Most entries run on into the project's own text, so a template's own bold or italic
            // tags do not match; only an unescaped name would.
            for (const char* markup : {"<script>", "<b>bold", "<i>note", "<u>code", "<s>v"})
                EXPECT_EQ(html.find(markup), wxString::npos) << markup;
            // The searches above would also pass if the title were left out altogether; this one
            // proves it is there in its escaped form.
            EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;Co&quot;"),
                      wxString::npos);
        }
    }
}

// The Schedule Summary's milestones show each milestone's one date: a start
// milestone's at its start, a finish milestone's at its finish. S starts
// the work on Monday 4 March 2024; T takes the five days to Friday 8 March,
// where F ends it.
TEST(ShippedReports, TheSummaryDatesEveryMilestone)
{
    ProjectData project;
    StorepointPtr storepoint = project.createStorepoint("Current", true);
    ActivityManager& schedule = *storepoint->activityManager();
    schedule.setDefaultCalendar(schedule.findCalendar("5 Day"));
    const struct {
        const char* id;
        Activity::Type type;
        int days;
    } rows[] = {{"S", Activity::StartMilestone, 0},
                {"T", Activity::Task, 5},
                {"F", Activity::FinishMilestone, 0}};
    for (const auto& row : rows) {
        Activity a(row.id, schedule::Day);
        a.setType(row.type);
        a.setDescription(wxString("Step ") + row.id);
        a.setDuration({row.days, schedule::Day});
        a.setAtCompletionDuration({row.days, schedule::Day});
        a.setRemainingDuration({row.days, schedule::Day});
        ASSERT_TRUE(schedule.addActivity(a));
    }
    // With zero lag, S and T share their start, and F is held to T's finish, so F falls on the
    // fifth working day and not on the Monday after it.
    for (const auto& [from, to, type] :
         {std::tuple{"S", "T", Relationship::StartToStart},
          std::tuple{"T", "F", Relationship::FinishToFinish}}) {
        Relationship link(schedule.findActivity(from), schedule.findActivity(to));
        link.setType(type);
        link.setLag({0, schedule::Day});
        ASSERT_EQ(schedule.relate(link, true), ActivityManager::RelateAdded);
    }
    const boost::posix_time::ptime start(boost::gregorian::date(2024, 3, 4),
                                         boost::posix_time::hours(8));
    storepoint->setProjectStart(start);
    ASSERT_TRUE(schedule.schedule(start));

    ReportTemplate report(QV_REPORTS_DIR, "schedule-summary.tpl", &project);
    const wxString html = report.expand();
    // The row of the milestones' table that begins with the identifier.
    const auto row = [&html](const wxString& id) {
        // The text is cut at the heading first, because the same identifier may begin a row of an
        // earlier table.
        const wxString milestones = html.Mid(html.find("Milestones"));
        const size_t at = milestones.find("<tr><td>" + id + "</td>");
        // A missing row gives an empty string, so the date search fails and the message prints
        // nothing for it. Otherwise the piece runs from the row's start up to its closing tag.
        return at == wxString::npos ? wxString()
                                    : milestones.Mid(at, milestones.find("</tr>", at) - at);
    };
    EXPECT_NE(row("S").find("<td>03/04/24</td>"), wxString::npos) << row("S");
    EXPECT_NE(row("F").find("<td>03/08/24</td>"), wxString::npos) << row("F");
}

}  // namespace

}  // namespace shippedreportstest
