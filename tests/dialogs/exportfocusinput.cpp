// Export Options under the user's mouse and keys: an MPX export asked for
// without the project's base calendar and with every calendar unticked is
// refused, and the keyboard is then on the replacement base calendar, where
// the refusal sends the user; from there the user ticks calendars, picks
// one as the base with the keys and the export goes through.
#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/msgdlg.h>

#include "app/projectdocument.h"
#include "app/shellhooks.h"
#include "app/wxnotifier.h"
#include "base/notifier.h"
#include "dialogfixture.h"
#include "dialogs/exportdlg.h"
#include "dialogs/wxexportui.h"
#include "imex/exportengine.h"
#include "managementfixture.h"
#include "picture.h"
#include "pickerinput.h"
#include "realinput.h"
#include "tempdir.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace exportfocusinput {

namespace {

using qvtest::CloseWhenDone;

// The file to write is asked in the desktop's own dialog; here the user
// names `path` in it.
class FileNamedUi : public WxExportUi {
public:
    FileNamedUi(wxWindow* parent, wxString path) : WxExportUi(parent), path_(std::move(path)) {}
    std::optional<wxString> chooseSaveFile(const wxString&, const wxString&) override
    {
        return path_;
    }

private:
    wxString path_;
};

// A point inside the notebook's tab titled `title`, found as the toolkit
// places the tabs.
bool tabPoint(wxNotebook& notebook, const wxString& title, wxPoint& where)
{
    int page = wxNOT_FOUND;
    for (std::size_t i = 0; i < notebook.GetPageCount(); ++i)
        if (notebook.GetPageText(i) == title)
            page = int(i);
    const wxSize size = notebook.GetClientSize();
    for (int y = 4; y < std::min(40, size.y); y += 4)
        for (int x = 2; x < size.x; x += 4)
            if (notebook.HitTest(wxPoint(x, y)) == page && page != wxNOT_FOUND) {
                // Into the middle of the tab's label.
                where = wxPoint(x + 12, y + 4);
                return true;
            }
    return false;
}

void clickTab(wxNotebook& notebook, const wxString& title)
{
    wxPoint where;
    ASSERT_TRUE(tabPoint(notebook, title, where)) << "no tab " << title;
    qvtest::clickAt(notebook, where);
    EXPECT_TRUE(qvtest::waitUntil([&] {
        return notebook.GetPageText(std::size_t(notebook.GetSelection())) == title;
    })) << "the click did not show "
        << title;
}

// A click on the tick box of the calendar named `name`.
void clickTick(wxCheckListBox& list, const wxString& name)
{
    const int item = list.FindString(name, true);
    ASSERT_NE(item, wxNOT_FOUND) << name;
    for (int y = 1; y < list.GetClientSize().y; ++y)
        if (list.HitTest(wxPoint(10, y)) == item) {
            // The tick box is at the row's left end; a few pixels into it.
            qvtest::clickAt(list, wxPoint(12, y + 8));
            return;
        }
    FAIL() << name << " is not shown in the list";
}

std::vector<wxString> items(const wxChoice& choice)
{
    std::vector<wxString> all;
    for (unsigned i = 0; i < choice.GetCount(); ++i)
        all.push_back(choice.GetString(i));
    return all;
}

std::string readFile(const wxString& path)
{
    std::ifstream in(std::string(path.fn_str()));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(ExportRefusal, PutsTheKeyboardOnTheReplacementBaseCalendar)
{
    QV_REQUIRE_REAL_INPUT();
    qvtest::TempDir dir;
    const wxString path = dir.at("depot.mpx");
    dialogtest::DialogShell shell(dialogtest::kToday, [path](ShellHooks& hooks) {
        hooks.exportAvailable = [](unsigned format) { return qrvexp::hasExportEngine(format); };
        hooks.exportProject = [path](ProjectDocument& document, unsigned format) {
            FileNamedUi ui(wxTheApp->GetTopWindow(), path);
            return qrvexp::exportProject(*document.getProject(), format, ui);
        };
    });
    mgmt::Opened o = mgmt::openProject(shell);
    // The program's own message boxes, answered with the keyboard.
    WxNotifier boxes;
    qrv::ScopedNotifier realBoxes(boxes);

    bool answered = false;
    wxString message;
    // The calendars the user ticks after the refusal; the second is picked
    // as the base.
    std::vector<wxString> picked;
    const auto answer = [&](wxDialog& box) {
        if (auto* m = dynamic_cast<wxMessageDialog*>(&box))
            message = m->GetMessage();
        auto* window = GTK_WINDOW(box.GetHandle());
        // The window manager now and then leaves a new window without the
        // keyboard; the toolkit gives a modal window the keys all the same:
        // not checked.
        (void)qvtest::waitUntil([window] { return gtk_window_is_active(window); }, 2000);
        qvtest::waitForQuiet();
        qvtest::pressKey(WXK_RETURN);
        answered = true;
    };
    const auto options = [&](wxDialog& dialog) {
        CloseWhenDone guard{dialog};
        auto& d = dynamic_cast<ExportDlg&>(dialog);
        ASSERT_TRUE(qvtest::waitForActive(d));
        ASSERT_EQ(d.formatChoice()->GetStringSelection(), "MPX");
        wxNotebook& notebook = *d.notebook();
        wxChoice& replacement = *d.newBaseCalendarChoice();
        wxCheckListBox& calendars = *d.calendarList();
        ASSERT_GE(calendars.GetCount(), 3u);
        const wxString base = d.defaultCalendarLabel()->GetLabel();

        // The project's base calendar is not to be exported...
        clickTab(notebook, "Project");
        wxCheckBox& keepBase = *d.switchBox(ImExOption::BaseCalendar);
        qvtest::clickAt(keepBase, wxPoint(8, keepBase.GetClientSize().y / 2));
        ASSERT_TRUE(qvtest::waitUntil([&] { return !keepBase.GetValue(); }));
        // ... nor any calendar; the user then looks at another page.
        clickTab(notebook, "Calendars");
        ASSERT_TRUE(d.baseCalendarWarningShown());
        EXPECT_EQ(items(replacement), std::vector<wxString>{base});
        clickTick(calendars, base);
        ASSERT_TRUE(qvtest::waitUntil([&] { return replacement.IsEmpty(); }))
            << "the calendar stayed ticked";
        for (unsigned i = 0; i < calendars.GetCount(); ++i)
            ASSERT_FALSE(calendars.IsChecked(i)) << calendars.GetString(i);
        clickTab(notebook, "Date/Time");

        wxButton& ok = *dynamic_cast<wxButton*>(d.FindWindow(wxID_OK));
        qvtest::clickAt(ok, wxPoint(ok.GetClientSize().x / 2, ok.GetClientSize().y / 2));
        ASSERT_TRUE(qvtest::waitUntil([&] { return answered; }, 5000)) << "no refusal shown";
        EXPECT_EQ(message, "Please select a new base calendar to use for this project");
        qvtest::waitForQuiet();
        ASSERT_TRUE(d.IsModal()) << "the refused OK closed the dialog";
        ASSERT_TRUE(qvtest::waitUntil([&] { return d.IsActive(); }));

        // Back on the Calendars page with the keyboard on the replacement,
        // which has nothing to offer until a calendar is ticked.
        EXPECT_EQ(notebook.GetPageText(std::size_t(notebook.GetSelection())), "Calendars");
        EXPECT_TRUE(replacement.IsEmpty());
        EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &replacement; }))
            << qvtest::describeFocus();
        EXPECT_EQ(wxWindow::FindFocus(), &replacement);
        // The toolkit draws where the keyboard is once a key is pressed in
        // the window; Shift alone changes nothing else.
        qvtest::pressKey(WXK_SHIFT);
        EXPECT_EQ(qvtest::realFocus(), &replacement) << qvtest::describeFocus();
        qvtest::saveWindowPicture(d, "export-refusal-focus");

        // The user goes back to the list, where the row clicked last is
        // still current, ticks the two calendars next to it with the keys,
        // returns to the replacement and picks the second of them there.
        qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
        ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &calendars; }))
            << qvtest::describeFocus();
        const int current = calendars.FindString(base, true);
        const bool upwards = current >= 2;
        const int key = upwards ? WXK_UP : WXK_DOWN;
        const int near = upwards ? current - 1 : current + 1;
        const int far = upwards ? current - 2 : current + 2;
        ASSERT_LT(far, int(calendars.GetCount()));
        // The replacement lists them in the list's order.
        picked = {calendars.GetString(std::min(near, far)),
                  calendars.GetString(std::max(near, far))};
        for (int i = 0; i < 2; ++i) {
            qvtest::pressKey(key);
            qvtest::pressKey(WXK_SPACE);
        }
        ASSERT_TRUE(qvtest::waitUntil([&] { return replacement.GetCount() == 2; }))
            << "ticked with the keys: " << replacement.GetCount();
        EXPECT_EQ(items(replacement), picked);
        EXPECT_EQ(replacement.GetStringSelection(), picked[0]);
        qvtest::pressKey(WXK_TAB);
        ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &replacement; }))
            << qvtest::describeFocus();
        qvtest::pressKey(WXK_DOWN);
        EXPECT_TRUE(qvtest::waitUntil([&] {
            return replacement.GetStringSelection() == picked[1];
        })) << "picked with the keys: "
            << replacement.GetStringSelection();

        qvtest::clickAt(ok, wxPoint(ok.GetClientSize().x / 2, ok.GetClientSize().y / 2));
        EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); })) << "OK did not end the dialog";
    };
    qvtest::ModalScript script({options, answer});
    dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::ExportMpx);
    dialogtest::pump();

    ASSERT_EQ(script.titles().size(), 2u);
    EXPECT_EQ(script.titles()[0], "Export Options");
    EXPECT_EQ(script.titles()[1], "Selection required");
    EXPECT_EQ(script.unexpected(), 0u);
    ASSERT_TRUE(wxFileExists(path)) << "the export did not go through";
    // The file holds the two calendars ticked, the one picked as the
    // project's base calendar.
    ASSERT_EQ(picked.size(), 2u);
    std::vector<std::string> calendars;
    std::string projectRecord;
    std::istringstream lines(readFile(path));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("20,", 0) == 0)
            calendars.push_back(line.substr(3, line.find(',', 3) - 3));
        if (line.rfind("30,", 0) == 0)
            projectRecord = line;
    }
    std::sort(calendars.begin(), calendars.end());
    std::vector<std::string> ticked = {picked[0].ToStdString(), picked[1].ToStdString()};
    std::sort(ticked.begin(), ticked.end());
    EXPECT_EQ(calendars, ticked);
    // Record 30: name, company, manager, then the base calendar.
    std::istringstream fields(projectRecord);
    std::string field;
    for (int i = 0; i < 5; ++i)
        std::getline(fields, field, ',');
    EXPECT_EQ(field, picked[1].ToStdString()) << projectRecord;
}

// XER and SDEF exports refused for an empty required text: once the
// refusal is answered, the keys are on the field it names, so that what the
// user types next fills it and lands in no other field.
TEST(ExportRefusal, PutsTheKeyboardOnTheFieldItNames)
{
    QV_REQUIRE_REAL_INPUT();
    qvtest::TempDir dir;
    const wxString path = dir.at("depot.export");
    dialogtest::DialogShell shell(dialogtest::kToday, [path](ShellHooks& hooks) {
        hooks.exportAvailable = [](unsigned format) { return qrvexp::hasExportEngine(format); };
        hooks.exportProject = [path](ProjectDocument& document, unsigned format) {
            FileNamedUi ui(wxTheApp->GetTopWindow(), path);
            return qrvexp::exportProject(*document.getProject(), format, ui);
        };
    });
    mgmt::Opened o = mgmt::openProject(shell);
    WxNotifier boxes;
    qrv::ScopedNotifier realBoxes(boxes);

    using Field = std::function<wxTextCtrl*(ExportDlg&)>;
    const Field xerName = [](ExportDlg& d) { return d.xerProjectName(); };
    const Field xerWbs = [](ExportDlg& d) { return d.xerWbsShortName(); };
    const auto sdef = [](ExportDlg::SdefField field) {
        return Field([field](ExportDlg& d) { return d.sdefText(field); });
    };
    const struct {
        const char* name;
        int command;
        // The required texts, as the user leaves them: empty or filled.
        std::vector<std::pair<Field, const char*>> texts;
        Field named;
        const char* message;
    } cases[] = {
        {"XER without a WBS short name",
         viewcmd::ExportXer,
         {{xerName, "Depot"}, {xerWbs, ""}},
         xerWbs,
         "XER export requires that a WBS short name is specified"},
        {"XER without a project name",
         viewcmd::ExportXer,
         {{xerName, ""}, {xerWbs, ""}},
         xerName,
         "XER export requires that a Project Name is specified"},
        {"SDEF without a project identifier",
         viewcmd::ExportSdef,
         {{sdef(ExportDlg::SdefIdentifier), ""},
          {sdef(ExportDlg::SdefName), "Depot"},
          {sdef(ExportDlg::SdefContractor), "Builders"},
          {sdef(ExportDlg::SdefContract), "C-12"}},
         sdef(ExportDlg::SdefIdentifier),
         "SDEF export requires that a Project Identifier is specified"},
        {"SDEF without a contract number",
         viewcmd::ExportSdef,
         {{sdef(ExportDlg::SdefIdentifier), "D1"},
          {sdef(ExportDlg::SdefName), "Depot"},
          {sdef(ExportDlg::SdefContractor), "Builders"},
          {sdef(ExportDlg::SdefContract), ""}},
         sdef(ExportDlg::SdefContract),
         "SDEF export requires that a Contract Number is specified"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool answered = false;
        wxString message;
        const auto answer = [&](wxDialog& box) {
            if (auto* m = dynamic_cast<wxMessageDialog*>(&box))
                message = m->GetMessage();
            auto* window = GTK_WINDOW(box.GetHandle());
            // The toolkit gives a modal box the keys whether the window
            // manager made it active or not: not checked.
            (void)qvtest::waitUntil([window] { return gtk_window_is_active(window); }, 2000);
            qvtest::waitForQuiet();
            qvtest::pressKey(WXK_RETURN);
            answered = true;
        };
        const auto options = [&](wxDialog& dialog) {
            CloseWhenDone guard{dialog};
            auto& d = dynamic_cast<ExportDlg&>(dialog);
            ASSERT_TRUE(qvtest::waitForActive(d));
            for (const auto& [field, text] : c.texts)
                field(d)->ChangeValue(text);
            wxTextCtrl& named = *c.named(d);
            // The user was typing into the first text before pressing OK.
            wxTextCtrl& first = *c.texts.front().first(d);
            qvtest::clickAt(first, wxPoint(8, first.GetClientSize().y / 2));
            wxButton& ok = *dynamic_cast<wxButton*>(d.FindWindow(wxID_OK));
            qvtest::clickAt(ok, wxPoint(ok.GetClientSize().x / 2, ok.GetClientSize().y / 2));
            ASSERT_TRUE(qvtest::waitUntil([&] { return answered; }, 5000)) << "no refusal shown";
            EXPECT_EQ(message, c.message);
            ASSERT_TRUE(d.IsModal()) << "the refused OK closed the dialog";
            ASSERT_TRUE(qvtest::waitUntil([&] { return d.IsActive(); }));
            EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &named; }))
                << qvtest::describeFocus();
            std::vector<wxString> before;
            for (const auto& [field, text] : c.texts)
                before.push_back(field(d)->GetValue());
            qvtest::typeText("Q7");
            EXPECT_EQ(named.GetValue(), "Q7");
            for (std::size_t i = 0; i < c.texts.size(); ++i)
                if (c.texts[i].first(d) != &named)
                    EXPECT_EQ(c.texts[i].first(d)->GetValue(), before[i])
                        << "typed into another field";
        };
        qvtest::ModalScript script({options, answer});
        dialogtest::sendMenu(*o.view->getFrameWindow(), c.command);
        dialogtest::pump();
        EXPECT_EQ(script.shown(), 2u);
        EXPECT_EQ(script.unexpected(), 0u);
        // Refused and then cancelled: nothing was written.
        EXPECT_FALSE(wxFileExists(path));
    }
}

}  // namespace exportfocusinput
