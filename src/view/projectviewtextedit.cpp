// Editing a node's description or duration in place on the chart: a text
// field over the node's text box, kept by Enter, by leaving it and by the
// chart moving under it (scrolling, zooming, the bar chart), dropped by
// Escape. And the request to type into a loose text of the chart.
#include <charconv>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include <glog/logging.h>
#include <wx/weakref.h>

#include "base/notifier.h"
#include "base/text.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/activitytimeeditor.h"
#include "project/projectdata.h"
#include "view/activityeditorpane.h"
#include "view/directvisualtextctrl.h"
#include "view/listcontrolview.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/viewcommands.h"
#include "view/visualwindow.h"

namespace {

// What the duration field holds: nothing, a whole number of units, or
// digits too many for one.
struct TypedCount {
    bool empty = true;
    std::optional<int32_t> count;
};

TypedCount typedCount(const wxString& text)
{
    const std::string bytes = text.Strip(wxString::both).ToStdString();
    if (bytes.empty())
        return {};
    int32_t count = 0;
    const auto result = std::from_chars(bytes.data(), bytes.data() + bytes.size(), count);
    if (result.ec != std::errc() || result.ptr != bytes.data() + bytes.size() || count < 0)
        return {false, std::nullopt};
    return {false, count};
}

void refuseDuration(const wxString& typed)
{
    qrv::showMessage(wxString::Format("A duration of %s runs past the last date the calendar "
                                      "can count. The activity is unchanged.",
                                      typed.Strip(wxString::both)),
                     "Duration", wxOK | wxICON_ERROR | wxCENTRE);
}

// The activity of that identifier; null, without a complaint in the log,
// when it has gone while the field was open (an undo, a deletion).
const Activity* heldActivity(const ActivityManager* schedule, const wxString& id)
{
    return schedule && schedule->hasActivity(id) ? schedule->findActivity(id) : nullptr;
}

}  // namespace

void ProjectView::beginTextEdit(const wxPoint& position, const wxSize& size,
                                const Activity* activity, bool description, bool prefill)
{
    cancelTextEdit();
    if (!visualWindow_ || !activity)
        return;
    auto* field = new DirectVisualTextCtrl(visualWindow_, this, position, size, !description);
    if (prefill)
        field->ChangeValue(description ? activity->getDescription()
                                       : wxString::Format("%d", activity->duration().count));
    textEdit_ = field;
    textEditId_ = activity->getId();
    textEditDescription_ = description;
    field->SetFocus();
    // After the focus: the toolkit selects a field's whole text as it
    // takes the focus.
    if (description)
        field->SetInsertionPointEnd();
    else
        field->SelectAll();
    updateViews(UpdateMask::CanvasOnly);
}

bool ProjectView::commitTextEdit()
{
    if (!textEdit_)
        return true;
    // The refusal's message takes the keys from the field, whose focus loss
    // would commit it again from inside.
    static bool committing = false;
    if (committing)
        return false;
    struct Committing {
        Committing() { committing = true; }
        ~Committing() { committing = false; }
    } scope;
    const wxString typed = textEdit_->GetValue();
    const wxString id = textEditId_;
    const bool description = textEditDescription_;
    const Activity* typedFor = heldActivity(activityManager(), id);
    // The panes' typing is stored first, as the change below would store it
    // on its way: the change is then made from the activity as they leave
    // it. Typing they refuse holds the field open with its text, the user
    // told why.
    if (!keepPaneTyping())
        return false;
    // The field goes first: the change below updates the views, and what
    // they do must not find the field still open. The keys it held go to
    // the chart.
    cancelTextEdit();

    ActivityManager* schedule = activityManager();
    const Activity* activity = heldActivity(schedule, id);
    // The editor's typing may have given the activity another identifier.
    if (!activity && typedFor && schedule &&
        schedule->findActivityIterator(typedFor) != schedule->activitiesEnd())
        activity = typedFor;
    if (!activity)
        return true;
    const Activity before = *activity;
    Activity after = before;
    if (description) {
        if (typed == before.getDescription())
            return true;
        after.setDescription(typed);
    } else {
        const ProjectData* data = project();
        const TypedCount count = typedCount(typed);
        if (count.empty || !data)
            return true;
        if (!count.count) {
            refuseDuration(typed);
            return true;
        }
        const schedule::BaseSpan span{*count.count, data->baseUnit()};
        if (before.duration() == span)
            return true;
        // A duration can run the finish past the last date the calendar
        // counts; that is refused, not applied.
        try {
            ActivityTimeEditor times(&after, schedule->calendarOf(activity));
            times.setDuration(span, ActivityTimeEditor::KeepStart);
        } catch (const std::exception& e) {
            LOG(WARNING) << "In-place duration " << span.count << " refused: " << e.what();
            refuseDuration(typed);
            return true;
        }
    }
    if (!viewcommands::changeActivity(*this, before, after))
        LOG(ERROR) << "In-place edit could not change activity " << qrv::toUtf8(id);
    return true;
}

void ProjectView::cancelTextEdit()
{
    if (!textEdit_)
        return;
    DirectVisualTextCtrl* field = textEdit_;
    const bool focused = wxWindow::FindFocus() == field;
    textEdit_ = nullptr;
    textEditId_.clear();
    field->detach();
    // The keys leave the field before it hides: a hidden field takes them
    // with it, and the window would have no focus at all. The chart had
    // them before the field opened; it takes them back, so the next letter
    // over a node opens the field again.
    if (focused && visualWindow_)
        takeKeyboardFor(*visualWindow_);
    field->Hide();
    // Deleted once the events now on their way to it have been handled;
    // the canvas deletes it itself when it goes first.
    wxWeakRef<wxWindow> doomed(field);
    if (visualWindow_)
        visualWindow_->CallAfter([doomed] {
            if (doomed)
                doomed->Destroy();
        });
    else
        field->Destroy();
    updateViews(UpdateMask::CanvasOnly);
}

void ProjectView::abandonTextEdit()
{
    if (!textEdit_)
        return;
    // The field lets go of the view before the focus moves, so that losing
    // the focus keeps nothing.
    DirectVisualTextCtrl* field = textEdit_;
    field->detach();
    if (ActivityEditorPane* editor = activityEditorPane(editor_))
        editor->refresh();
    // A panel asked for the focus hands it to its first child, which on
    // the chart is this field.
    if (table_ && table_->IsShownOnScreen())
        takeKeyboardFor(*table_);
    else if (visualWindow_)
        takeKeyboardFor(*visualWindow_);
    cancelTextEdit();
}

const Activity* ProjectView::inPlaceEditActivity(bool* description) const
{
    if (!textEdit_ || isPrinting())
        return nullptr;
    if (description)
        *description = textEditDescription_;
    return heldActivity(activityManager(), textEditId_);
}

void ProjectView::editLooseText(int id)
{
    LayoutData* layout = activeLayout();
    if (!layout || !layout->hasLooseText(id))
        return;
    setSelectedLooseText(id);
    // Showing it gives its text the keys, and raises the floating editor
    // to be the active window: the press that made the double click had
    // made the chart's window the active one again.
    showLooseTextEditor(true);
}
