/*
 * Drives the reports dialog without a user: a subclass replaces its file selector and can make
 * report expansion throw, while a fixture supplies a small project, a temporary folder of
 * templates and a notifier that records messages. Tests pick a row with choose, press a button,
 * then compare the file written, the description shown or the messages recorded. Row numbers
 * follow the sorted titles, so with the fixture's templates row 0 is b.tpl and row 1 is a.tpl. The
 * answer path has to be set before the save button is pressed, because the selector hook returns
 * it during the press.
 */
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/prntbase.h>
#include <wx/stattext.h>
#include <wx/arrstr.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/notifier.h"
#include "dialogfixture.h"
#include "dialogs/reportsdlg.h"
#include "modalscript.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "report/reporttemplate.h"
#include "tempdir.h"

namespace reportsdlgtest {

namespace {

// Answers the file selector with a path of the test's choosing.
class ScriptedReportsDlg : public ReportsDlg {
public:
    ScriptedReportsDlg(ProjectData* project, const wxString& folder)
        : ReportsDlg(project, nullptr, 10000, "Reports", wxDefaultPosition, wxSize(400, 200),
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, folder)
    {
    }

    // Taken as it stands when the save runs. A path without an extension comes out with .html
    // added, so "plain" is read back as plain.html, while "grouped.htm" keeps its own.
    wxString answer;
    // Stays empty until the dialog asks for a path, so an empty value also proves that the
    // selector was not reached.
    wxString suggested;
    bool throwOnExpand = false;

protected:
    // Stands in for a failure in the middle of expansion, which the templates here do not cause by
    // themselves. With the flag off the real expansion runs, so the other tests check genuine
    // output.
    wxString expandReport(ReportTemplate& report) override
    {
        if (throwOnExpand)
            throw std::runtime_error("could not convert calendar time to local time");
        return ReportsDlg::expandReport(report);
    }

    wxString chooseSavePath(const wxString& suggestedName) override
    {
        suggested = suggestedName;
        return answer;
    }
};

// GoogleTest builds a new fixture for each test, so files written, templates removed and messages
// recorded in one test do not reach another.
class ReportsDialog : public ::testing::Test {
protected:
    ReportsDialog() : scoped_(notifier)
    {
        StorepointPtr storepoint = project.createStorepoint("Current", true);
        ActivityManager& schedule = *storepoint->activityManager();
        for (const char* id : {"A10", "A20"}) {
            Activity a(id, schedule::Day);
            // The angle brackets are there to be escaped: "Work <A10>" has to appear in the saved
            // HTML as "Work &lt;A10&gt;".
            a.setDescription(wxString("Work <") + id + ">");
            schedule.addActivity(a);
        }
        schedule.addActivityCode("Phase");
        schedule.addActivityCodeValue("Phase", "One");
        // Only A10 gets a value. A20 is left without one so that a grouped report needs its
        // "Unassigned" heading as well as "One".
        schedule.setCodeValue("A10", "Phase", "One");

        // File names and titles sort in opposite orders: a.tpl holds "Zeta report" and b.tpl
        // "Alpha report". A list ordered by file name would therefore fail the test.
        write("a.tpl",
              "<meta name=\"report-title\" content=\"Zeta report\">\n"
              "<meta name=\"report-description\" content=\"Last one\">\n"
              "{{T:x-activity-table=columns [id, description]}}");
        write("b.tpl",
              "<meta name=\"report-title\" content=\"Alpha report\">\n"
              "<meta name=\"report-description\" content=\"The first of the two reports "
              "in this folder, with a description long enough to wrap.\">\n"
              "{{project_title:h}}");
        // This file and sub/c.tpl carry valid titles but must not be listed: one has the wrong
        // extension, the other lies in a subfolder. The expected count of 2 depends on both being
        // left out.
        write("notes.txt", "<meta name=\"report-title\" content=\"Not a template\">");
        wxFileName::Mkdir(dir.at("sub"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        write("sub/c.tpl", "<meta name=\"report-title\" content=\"Nested\">");
    }

    // Binary mode keeps the bytes exactly as given, which the 8-bit template relies on. The stream
    // creates no folders, so a subfolder has to be made before writing into it.
    void write(const std::string& name, const std::string& text)
    {
        std::ofstream out(dir.path() + "/" + name, std::ios::binary);
        out << text;
    }

    static std::string read(const wxString& path)
    {
        // A file that is missing reads as an empty string, so a search for expected text in it
        // fails instead of stopping the test.
        std::ifstream in(path.ToStdString(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static wxListBox& list(wxDialog& d) { return *wxStaticCast(d.FindWindow(10001), wxListBox); }
    static wxCheckBox& organize(wxDialog& d)
    {
        return *wxStaticCast(d.FindWindow(10002), wxCheckBox);
    }

    // SetSelection sends no event of its own, so the event a user's click would cause is built and
    // sent by hand. ProcessEvent runs the handlers before it returns, so callers can check the
    // result at once.
    static void choose(wxDialog& d, int row, wxEventType type = wxEVT_LISTBOX)
    {
        list(d).SetSelection(row);
        wxCommandEvent event(type, 10001);
        event.SetEventObject(&list(d));
        event.SetInt(row);
        list(d).GetEventHandler()->ProcessEvent(event);
    }

    // The static text that shows the description.
    static wxStaticText* descriptionText(wxDialog& d)
    {
        // The no-autoresize style is what tells the description from other static texts. Only
        // direct children of the dialog are searched, so moving the text into a panel would make
        // this return null.
        for (wxWindow* child : d.GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                if (text->GetWindowStyle() & wxST_NO_AUTORESIZE)
                    return text;
        return nullptr;
    }

    // The description's words, however they are wrapped.
    static wxString description(wxDialog& d)
    {
        wxStaticText* text = descriptionText(d);
        if (!text)
            return wxString();
        wxString label = text->GetLabel();
        // A wrapped line break stands where a space was, so "folder, with a\ndescription" reads
        // again as "folder, with a description" whatever the width.
        label.Replace("\n", " ");
        return label;
    }

    // The description is wrapped to the text's width as it is now: every
    // line fits it, and no line could have taken the next line's first
    // word. Answers the number of lines.
    static std::size_t expectWrappedToWidth(wxDialog& d)
    {
        wxStaticText* text = descriptionText(d);
        if (!text) {
            // The ASSERT macros return without a value and cannot be used in a function that
            // returns a count, so the failure is recorded and 0 returned.
            ADD_FAILURE() << "no description";
            return 0;
        }
        const int width = text->GetSize().GetWidth();
        // The null escape character turns off wxSplit's backslash handling, so the pieces are
        // exactly the lines shown.
        const wxArrayString lines = wxSplit(text->GetLabel(), '\n', '\0');
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(text->GetTextExtent(lines[i]).GetWidth(), width) << lines[i];
            if (i + 1 < lines.size()) {
                // BeforeFirst gives the whole string when it finds no space, so a next line of a
                // single word is handled too. The last line has no successor and is checked for
                // fitting only.
                const wxString longer = lines[i] + " " + lines[i + 1].BeforeFirst(' ');
                EXPECT_GT(text->GetTextExtent(longer).GetWidth(), width)
                    << "\"" << lines[i] << "\" could have taken the next word; width " << width;
            }
        }
        return lines.size();
    }

    qvtest::TempDir dir;
    ProjectData project;
    qrv::RecordingNotifier notifier;

private:
    // Declared after the notifier it is given, so it is built later and destroyed earlier;
    // swapping the two would hand it an object not yet constructed.
    qrv::ScopedNotifier scoped_;
};

TEST_F(ReportsDialog, ListsTemplatesByTitleAndShowsTheirDescriptions)
{
    ScriptedReportsDlg dialog(&project, dir.at());
    EXPECT_EQ(dialog.GetName(), "dialog");
    ASSERT_EQ(list(dialog).GetCount(), 2u);
    EXPECT_EQ(list(dialog).GetString(0), "Alpha report");
    EXPECT_EQ(list(dialog).GetString(1), "Zeta report");
    EXPECT_EQ(description(dialog), "Select a report to see its description here.");
    EXPECT_FALSE(organize(dialog).GetValue());

    choose(dialog, 1);
    EXPECT_EQ(description(dialog), "Last one");
    dialog.Show();
    choose(dialog, 0);
    EXPECT_EQ(description(dialog),
              "The first of the two reports in this folder, with a "
              "description long enough to wrap.");
    const std::size_t narrowLines = expectWrappedToWidth(dialog);
    // At least two lines are needed here, or the wider dialog could not show fewer.
    EXPECT_GE(narrowLines, 2u);
    // A wider dialog wraps the description again, to the new width.
    dialog.SetSize(wxSize(1200, 300));
    dialogtest::pump();
    EXPECT_EQ(description(dialog),
              "The first of the two reports in this folder, with a "
              "description long enough to wrap.");
    EXPECT_LT(expectWrappedToWidth(dialog), narrowLines);
    qvtest::saveScreenshot(dialog, "reports-dialog.png");
}

TEST_F(ReportsDialog, SavesTheReportWithTheGroupingOfTheCheckBox)
{
    ScriptedReportsDlg dialog(&project, dir.at());
    // Without a selection nothing happens.
    dialog.answer = dir.at("none");
    qvtest::pressButton(dialog, ReportsDlg::ID_SAVE);
    // The answer was already set, so an empty suggestion shows that the save stopped before asking
    // for a path.
    EXPECT_TRUE(dialog.suggested.empty());

    choose(dialog, 1);
    dialog.answer = dir.at("plain");
    qvtest::pressButton(dialog, ReportsDlg::ID_SAVE);
    EXPECT_EQ(dialog.suggested, "Zeta report Report");
    const std::string plain = read(dir.at("plain.html"));
    // The two rows must follow each other directly, which rules out a group heading between them
    // while the box is unchecked.
    EXPECT_NE(plain.find("<tr><td>A10</td><td>Work &lt;A10&gt;</td></tr>\n"
                         "<tr><td>A20</td><td>Work &lt;A20&gt;</td></tr>\n"),
              std::string::npos)
        << plain;

    organize(dialog).SetValue(true);
    dialog.answer = dir.at("grouped.htm");
    qvtest::pressButton(dialog, ReportsDlg::ID_SAVE);
    EXPECT_FALSE(wxFileName::FileExists(dir.at("grouped.htm.html")));
    const std::string grouped = read(dir.at("grouped.htm"));
    EXPECT_NE(grouped.find("<b>&nbsp;&nbsp;&nbsp;&nbsp;One</b></td></tr>\n<tr><td>A10</td>"),
              std::string::npos)
        << grouped;
    EXPECT_NE(grouped.find("<b>&nbsp;&nbsp;&nbsp;&nbsp;Unassigned</b></td></tr>\n<tr><td>A20</td>"),
              std::string::npos);
    EXPECT_TRUE(notifier.messages().empty());
}

TEST_F(ReportsDialog, AFailedSaveIsReportedAndWritesNothing)
{
    ScriptedReportsDlg dialog(&project, dir.at());
    choose(dialog, 0);
    dialog.answer = dir.at("no-such-folder/report.html");
    qvtest::pressButton(dialog, ReportsDlg::ID_SAVE);
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].caption, "Saving Report to File");
    EXPECT_EQ(notifier.messages()[0].message,
              "There was an error saving to the file specified. Please check that you have the "
              "correct permissions to save to the given location and that the disk is not full.");
    EXPECT_FALSE(wxFileName::DirExists(dir.at("no-such-folder")));

    // A template gone since the list was made gives no file either.
    wxRemoveFile(dir.at("b.tpl"));
    // Cleared so that the count of one below belongs to the second save alone.
    notifier.clear();
    dialog.answer = dir.at("gone.html");
    qvtest::pressButton(dialog, ReportsDlg::ID_SAVE);
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].message, "The report template could not be read.");
    EXPECT_FALSE(wxFileName::FileExists(dir.at("gone.html")));
}

TEST_F(ReportsDialog, AnExpansionThatThrowsIsToldAndSavesNothing)
{
    ScriptedReportsDlg dialog(&project, dir.at());
    choose(dialog, 0);
    dialog.throwOnExpand = true;
    dialog.answer = dir.at("broken.html");
    qvtest::pressButton(dialog, ReportsDlg::ID_SAVE);
    qvtest::pressButton(dialog, ReportsDlg::ID_PREVIEW);
    // One message from the save and one from the preview: both buttons have to catch the
    // exception.
    ASSERT_EQ(notifier.messages().size(), 2u);
    EXPECT_EQ(notifier.messages()[0].message,
              "The report could not be made:\ncould not convert calendar time to local time");
    EXPECT_EQ(notifier.messages()[0].caption, "Reports");
    EXPECT_FALSE(wxFileName::FileExists(dir.at("broken.html")));
}

// A template saved by an older editor in 8-bit Windows text: its title in
// the list and its body in the report are read alike, accents and the euro
// sign included.
TEST_F(ReportsDialog, AnEightBitTemplateIsListedAndExpandsToItsBody)
{
    wxFileName::Mkdir(dir.at("latin"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so the title
    // tells the two encodings apart. The bytes are not valid UTF-8 either.
    write("latin/r.tpl",
          "<meta name=\"report-title\" content=\"R\xe9sum\xe9 \x80\">\n"
          "<meta name=\"report-description\" content=\"Co\xfbts du projet\">\n"
          "<p>Co\xfbt total \x80 : {{project_title:h}}</p>");
    project.setTitle("Usine");
    ScriptedReportsDlg dialog(&project, dir.at("latin"));
    ASSERT_EQ(list(dialog).GetCount(), 1u);
    EXPECT_EQ(list(dialog).GetString(0), wxString::FromUTF8("R\u00e9sum\u00e9 \u20ac"));
    choose(dialog, 0);
    EXPECT_EQ(description(dialog), wxString::FromUTF8("Co\u00fbts du projet"));
    dialog.Show();
    dialogtest::pump();
    qvtest::saveScreenshot(dialog, "reports-dialog-cp1252.png");

    dialog.answer = dir.at("resume");
    qvtest::pressButton(dialog, ReportsDlg::ID_SAVE);
    EXPECT_TRUE(notifier.messages().empty());
    EXPECT_EQ(dialog.suggested, wxString::FromUTF8("R\u00e9sum\u00e9 \u20ac Report"));
    // The file is compared as raw bytes, so the accents and the euro sign must have been converted
    // from single bytes to UTF-8 on the way out.
    EXPECT_NE(read(dir.at("resume.html")).find("<p>Co\u00fbt total \u20ac : Usine</p>"),
              std::string::npos)
        << read(dir.at("resume.html"));
}

TEST_F(ReportsDialog, DoubleClickOpensThePreview)
{
    ScriptedReportsDlg dialog(&project, dir.at());
    dialog.Show();
    // Only the double-click event is sent, with the row already selected, so the preview has to
    // open without a selection event before it.
    choose(dialog, 1, wxEVT_LISTBOX_DCLICK);
    dialogtest::pump();
    wxPreviewFrame* preview = nullptr;
    // The dialog hands out no pointer to its preview, so the frame is looked up by type among the
    // open top-level windows.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<wxPreviewFrame*>(window))
            preview = frame;
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->GetTitle().StartsWith("Report Printout")) << preview->GetTitle();
    qvtest::saveScreenshot(*preview, "reports-preview.png");
    // A forced close cannot be refused, but wxWidgets deletes frames later, from the event loop.
    // The pump after it gives that a chance to happen while the dialog still exists.
    preview->Close(true);
    dialogtest::pump();
    EXPECT_TRUE(notifier.messages().empty());
}

}  // namespace

}  // namespace reportsdlgtest
