// Copy, Cut and Paste through their menu ids, from the sample project into
// a second open project, with what travels along; the status bar's progress
// panel they report through.
#include <algorithm>
#include <map>

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/window.h>

#include "app/projectdocument.h"
#include "calendar/calendar.h"
#include "command/activityselection.h"
#include "command/simpleactivitydataobject.h"
#include "menufixture.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "view/activityeditorpane.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "app/mainstatusbar.h"
#include "app/quorviastatusbar.h"
#include <wx/gauge.h>
#include <wx/stattext.h>
#include "view/viewcommandids.h"
#include "view/viewpanes.h"

namespace clipboardviewtest {

namespace {

using menutest::history;
using menutest::Sample;
using menutest::SampleShell;
using menutest::select;
using menutest::send;

// Keeps the status texts the program logs.
class StatusLog : public wxLog {
public:
    std::vector<wxString> texts;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Status)
            texts.push_back(message);
    }
};

// What the clipboard holds now.
std::vector<wxString> clipboardIds()
{
    std::vector<wxString> ids;
    wxClipboardLocker locker;
    SimpleActivityDataObject data;
    if (!!locker && wxTheClipboard->GetData(data))
        for (const Activity& a : data.bundle().activities)
            ids.push_back(a.getId());
    return ids;
}

// The status bar's progress panel as it comes and goes: shown or hidden,
// with the caption it had then.
class ProgressWatch {
public:
    explicit ProgressWatch(const QuorviaStatusBar& bar) : bar_(bar)
    {
        bar_.progressPanel()->Bind(wxEVT_SHOW, &ProgressWatch::onShow, this);
    }
    ~ProgressWatch() { bar_.progressPanel()->Unbind(wxEVT_SHOW, &ProgressWatch::onShow, this); }

    std::vector<std::pair<bool, wxString>> seen;

private:
    void onShow(wxShowEvent& event)
    {
        seen.emplace_back(event.IsShown(), bar_.progressCaption()->GetLabel());
        event.Skip();
    }
    const QuorviaStatusBar& bar_;
};

TEST(ClipboardCommands, CopyInOneProjectPasteInAnother)
{
    SampleShell shell;
    Sample sample(shell);
    ASSERT_TRUE(sample.ok());
    ProjectDocument* other = shell.newProject(3);
    ProjectView* target = pvtest::ViewShell::viewOf(other);
    ASSERT_NE(target, nullptr);
    ActivityManager& into = pvtest::ViewShell::scheduleOf(other);
    ProjectView& source = *sample.view;

    // Selected out of row order; the bundle keeps the rows' order.
    select(source, {"A1070", "A1020", "A1060"});
    const auto* bar = dynamic_cast<QuorviaStatusBar*>(mainStatusBar());
    ASSERT_NE(bar, nullptr);
    ProgressWatch watch(*bar);
    ASSERT_TRUE(send(source, viewcmd::Copy));
    EXPECT_EQ(clipboardIds(), (std::vector<wxString>{"A1020", "A1060", "A1070"}));
    EXPECT_TRUE(history(source).empty());
    // Shown while the rows are walked, without a caption, and hidden at the
    // end, at the relationships.
    EXPECT_EQ(watch.seen, (std::vector<std::pair<bool, wxString>>{
                              {true, ""}, {false, "Copying (relationships)"}}));
    // The progress ran over three times the rows and stopped at a third
    // (within the 1% the gauge does not show).
    EXPECT_EQ(bar->gauge()->GetRange(), 3 * 45);
    EXPECT_NEAR(bar->gauge()->GetValue(), 45, 2);
    EXPECT_EQ(bar->progressCaption()->GetLabel(), "Copying (relationships)");
    EXPECT_FALSE(bar->progressPanel()->IsShown());

    ASSERT_TRUE(send(*target, viewcmd::Paste));
    EXPECT_EQ(history(*target), std::vector<wxString>{"Paste Activities"});
    ASSERT_EQ(into.activityCount(), 6u);
    for (const char* id : {"A1020", "A1060", "A1070"})
        EXPECT_TRUE(into.hasActivity(id)) << id;
    // The link between two copied activities came along; those to the
    // activities left behind did not.
    EXPECT_TRUE(hasRelationship(into.findActivity("A1060"), into.findActivity("A1070"),
                                Relationship::FinishToStart));
    EXPECT_TRUE(into.findActivity("A1020")->predecessors().empty());
    // Codes and the own calendar too.
    EXPECT_EQ(into.codeValueOf("A1060", "Phase"), "Sitework");
    EXPECT_FALSE(into.usesDefaultCalendar(into.findActivity("A1020")));
    EXPECT_EQ(into.calendarOf(into.findActivity("A1020"))->getName(),
              sample.schedule->calendarOf(sample.schedule->findActivity("A1020"))->getName());
    // The pasted activities are the selection of the target.
    EXPECT_EQ(target->getSelection()->count(), 3u);
    EXPECT_TRUE(other->IsModified());

    ASSERT_TRUE(send(*target, wxID_UNDO));
    EXPECT_EQ(into.activityCount(), 3u);
    ASSERT_TRUE(send(*target, wxID_REDO));
    EXPECT_EQ(into.activityCount(), 6u);
}

TEST(ClipboardCommands, TheTablesContextMenuSendsTheSameCommands)
{
    SampleShell shell;
    Sample sample(shell);
    ASSERT_TRUE(sample.ok());
    select(*sample.view, {"A1130"});
    // A context-menu item reaches the window that showed the menu first,
    // then the project window and its view.
    wxCommandEvent copy(wxEVT_MENU, viewcmd::Copy);
    copy.SetEventObject(sample.view->getTable());
    EXPECT_TRUE(sample.view->getTable()->GetEventHandler()->ProcessEvent(copy));
    EXPECT_EQ(clipboardIds(), std::vector<wxString>{"A1130"});
}

// A code selector that notes the codes it is given.
class FakeCodes : public wxPanel, public CodeSelectorPane {
public:
    explicit FakeCodes(wxWindow* parent) : wxPanel(parent) {}
    void clearRows() override { ++cleared; }
    void setCodes(const std::vector<wxString>& names,
                  const std::map<wxString, std::vector<wxString>>& values) override
    {
        codes = names;
        phases = values.count("Phase") ? values.at("Phase") : std::vector<wxString>();
    }
    void updateFromSelection() override {}

    int cleared = 0;
    std::vector<wxString> codes;
    std::vector<wxString> phases;
};

class CodesFactory : public ViewPaneFactory {
public:
    wxWindow* createCodeSelector(wxWindow* parent, ProjectView&) override
    {
        selectors.push_back(new FakeCodes(parent));
        return selectors.back();
    }
    std::vector<FakeCodes*> selectors;
};

TEST(ClipboardCommands, PastedCodesReachTheCodeSelector)
{
    auto factory = std::make_unique<CodesFactory>();
    CodesFactory* installed = factory.get();
    setViewPaneFactory(std::move(factory));
    {
        SampleShell shell;
        Sample sample(shell);
        ASSERT_TRUE(sample.ok());
        ProjectView* target = pvtest::ViewShell::viewOf(shell.newProject(2));
        ASSERT_NE(target, nullptr);
        ASSERT_EQ(installed->selectors.size(), 2u);
        FakeCodes* codes = installed->selectors[1];
        select(*sample.view, {"A1130"});
        ASSERT_TRUE(send(*sample.view, viewcmd::Copy));
        ASSERT_TRUE(send(*target, viewcmd::Paste));
        EXPECT_NE(std::find(codes->codes.begin(), codes->codes.end(), "Phase"), codes->codes.end());
        EXPECT_NE(std::find(codes->phases.begin(), codes->phases.end(), "Foundations"),
                  codes->phases.end());
    }
    setViewPaneFactory(nullptr);
}

TEST(ClipboardCommands, CutDeletesWhatItPutOnTheClipboard)
{
    SampleShell shell;
    Sample sample(shell);
    ASSERT_TRUE(sample.ok());
    ProjectView& view = *sample.view;
    select(view, {"A1410", "A1400"});
    ASSERT_TRUE(send(view, viewcmd::Cut));
    EXPECT_EQ(clipboardIds(), (std::vector<wxString>{"A1400", "A1410"}));
    EXPECT_FALSE(sample.schedule->hasActivity("A1400"));
    EXPECT_FALSE(sample.schedule->hasActivity("A1410"));
    EXPECT_EQ(history(view), std::vector<wxString>{"Delete Activities"});
    const auto* bar = dynamic_cast<QuorviaStatusBar*>(mainStatusBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->progressCaption()->GetLabel(), "Cutting (relationships)");
    EXPECT_FALSE(bar->progressPanel()->IsShown());
    ASSERT_TRUE(send(view, wxID_UNDO));
    EXPECT_TRUE(sample.schedule->hasActivity("A1400"));

    // Pasted back into the same project, the copies take new identifiers.
    select(view, {});
    ASSERT_TRUE(send(view, viewcmd::Paste));
    EXPECT_EQ(sample.schedule->activityCount(), 47u);
    EXPECT_EQ(history(view).back(), "Paste Activities");
}

TEST(ClipboardCommands, PasteWithoutActivitiesSaysSo)
{
    SampleShell shell;
    Sample sample(shell);
    ASSERT_TRUE(sample.ok());
    {
        wxClipboardLocker locker;
        ASSERT_FALSE(!locker);
        wxTheClipboard->SetData(new wxTextDataObject("not activities"));
    }
    StatusLog log;
    wxLog* previous = wxLog::SetActiveTarget(&log);
    EXPECT_TRUE(send(*sample.view, viewcmd::Paste));
    wxLog::FlushActive();
    wxLog::SetActiveTarget(previous);
    EXPECT_EQ(log.texts, std::vector<wxString>{"No activities on the clipboard."});
    EXPECT_TRUE(history(*sample.view).empty());

    // An empty copy puts a bundle without activities there: Paste does
    // nothing at all.
    select(*sample.view, {});
    ASSERT_TRUE(send(*sample.view, viewcmd::Copy));
    ASSERT_TRUE(send(*sample.view, viewcmd::Paste));
    EXPECT_TRUE(history(*sample.view).empty());
    EXPECT_TRUE(shell.notifier.messages().empty());
}

TEST(StatusProgress, ASecondRunStartsFromTheLeft)
{
    pvtest::ViewShell shell;
    auto* bar = dynamic_cast<QuorviaStatusBar*>(mainStatusBar());
    ASSERT_NE(bar, nullptr);
    bar->setProgressText("Pasting (activities)");
    bar->showProgress();
    bar->setProgressRange(300);
    bar->setProgress(300);
    EXPECT_EQ(bar->gauge()->GetValue(), 300);
    // The next command's run starts again from the left and moves.
    bar->setProgressRange(200);
    EXPECT_EQ(bar->gauge()->GetValue(), 0);
    bar->setProgress(10);
    EXPECT_EQ(bar->gauge()->GetValue(), 10);
    bar->hideProgress();
    EXPECT_FALSE(bar->progressPanel()->IsShown());
}

}  // namespace

}  // namespace clipboardviewtest
