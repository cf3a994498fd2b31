// A view over a real schedule for driving commands through the framework's
// command processor without a display: the document records the update
// masks it is sent, the notifier records message boxes, and cycle checks
// compare the schedule before and after every Undo and Redo.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>

#include "base/notifier.h"
#include "command/activityselection.h"
#include "command/commandview.h"
#include "logcapture.h"
#include "managercompare.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "sameschedule.h"

namespace qvtest {

class RecordingDocument : public wxDocument {
public:
    void UpdateAllViews(wxView* sender, wxObject* hint) override;

    std::vector<int> masks;
};

// Shows one of its storepoints at a time, as the active layout does; the
// first is made with the fixture's calendars and project start.
class FakeView : public CommandView {
public:
    FakeView();

    wxDocument* commandDocument() const override { return document.get(); }
    std::shared_ptr<Storepoint> shownStorepoint() const override { return shown; }
    std::vector<std::shared_ptr<Storepoint>> projectStorepoints() const override
    {
        return storepoints;
    }
    std::shared_ptr<ActivitySelection> getSelection() const override { return selection; }
    int sortKey() const override { return sortBy; }
    uint32_t idIncrement() const override { return increment; }
    const NetworkLineMap& networkLines() const override { return lines.map(); }
    int32_t networkLine(const wxString& id) override { return lines.line(id); }
    int32_t maxNetworkLine() const override { return lines.maxLine(); }
    void mergeNetworkLines(const NetworkLineMap& merged) override { lines.merge(merged); }
    void removeNetworkLines(const std::vector<wxString>& ids) override { lines.remove(ids); }
    void syncCodeOptions() override { events.push_back("sync code options"); }
    void refreshActivityCodes(bool rebuild) override
    {
        events.push_back(rebuild ? "refresh codes, rebuild" : "refresh codes");
    }
    void showProgress() override { events.push_back("show progress"); }
    void setProgressRange(int range) override
    {
        events.push_back("progress range " + std::to_string(range));
    }
    void setProgress(int value) override { progress = value; }
    void setProgressText(const wxString& text) override
    {
        events.push_back("progress text " + text.ToStdString());
    }
    void hideProgress() override { events.push_back("hide progress"); }

    // A storepoint of the project with the first one's calendars and
    // project start, not shown.
    std::shared_ptr<Storepoint> addStorepoint(const wxString& name);
    // Shows a storepoint with a fresh selection over it, as the view does
    // when the active layout's storepoint changes.
    void show(const std::shared_ptr<Storepoint>& storepoint);

    std::unique_ptr<RecordingDocument> document;
    // The project's storepoints and the one shown, whose schedule
    // `manager` is.
    std::vector<std::shared_ptr<Storepoint>> storepoints;
    std::shared_ptr<Storepoint> shown;
    std::shared_ptr<ActivityManager> manager;
    std::shared_ptr<ActivitySelection> selection;
    int sortBy = 0;
    uint32_t increment = 10;
    NetworkLines lines;
    // What the view was asked beside the model, in order; the progress
    // value last set.
    std::vector<std::string> events;
    int progress = 0;
};

class CommandTest : public ::testing::Test {
protected:
    CommandTest();

    ActivityManager& manager() { return *view.manager; }
    ActivitySelection& selection() { return *view.selection; }
    const std::vector<int>& masks() const { return view.document->masks; }
    bool modified() const { return view.document->IsModified(); }

    // A task in days on the default calendar, starting on the project start.
    static Activity values(const wxString& id, int duration, Activity::Type type = Activity::Task);
    Activity* add(const wxString& id, int duration = 5, Activity::Type type = Activity::Task);
    Relationship link(const wxString& predecessor, const wxString& successor,
                      Relationship::Type type = Relationship::FinishToStart, int lagDays = 0);
    Relationship relationship(const wxString& predecessor, const wxString& successor,
                              Relationship::Type type = Relationship::FinishToStart,
                              int lagDays = 0);

    // Submits the command and expects it kept; then undoes, redoes and
    // undoes again, expecting the schedule before the command after each
    // Undo and the schedule after it after the Redo. Leaves the command
    // done.
    void expectCycle(wxCommand* command);

    // Last declared, so commands go before the view they point at.
    FakeView view;
    wxCommandProcessor processor;
    qrv::RecordingNotifier notifier;
    qrv::ScopedNotifier notifierGuard{notifier};
    LogCapture log;
};

}  // namespace qvtest
