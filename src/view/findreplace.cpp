/*
 * Searches the activities' descriptions in the organization's row order and replaces matches
 * through undoable commands. The find dialog's events arrive at the on... handlers, and
 * lastMatch_, an activity id, carries the state between them: findNext starts after that activity
 * and stores the next match, and replaceLast edits the activity it names. An empty lastMatch_
 * means the search starts at the first row. The searching handlers call keepTyping before they
 * touch anything, and stop if it refuses.
 */
#include "view/findreplace.h"

#include <set>
#include <vector>

#include <wx/cmdproc.h>
#include <wx/fdrepdlg.h>
#include <wx/tokenzr.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "base/notifier.h"
#include "command/activitymanipcommand.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "organize/organization.h"
#include "view/activityeditorpane.h"
#include "view/projectview.h"

ProjectFindReplace::ProjectFindReplace(ProjectView& view, CustomMDIChildFrame& frame)
    : view_(view), frame_(&frame)
{
    bindTo(frame, true);
}

// The frame and an open dialog hold handlers that point to this object, so they are unbound while
// the frame still exists.
ProjectFindReplace::~ProjectFindReplace()
{
    if (CustomMDIChildFrame* frame = frame_.get()) {
        bindTo(*frame, false);
        if (wxFindReplaceDialog* dialog = frame->findDialog())
            bindTo(*dialog, false);
    }
}

// The two lists must stay in step: Unbind removes a handler only when event type, method and
// object are the same as in the Bind.
void ProjectFindReplace::bindTo(wxEvtHandler& handler, bool bind)
{
    if (bind) {
        handler.Bind(wxEVT_FIND, &ProjectFindReplace::onFind, this);
        handler.Bind(wxEVT_FIND_NEXT, &ProjectFindReplace::onFind, this);
        handler.Bind(wxEVT_FIND_REPLACE, &ProjectFindReplace::onReplace, this);
        handler.Bind(wxEVT_FIND_REPLACE_ALL, &ProjectFindReplace::onReplaceAll, this);
        handler.Bind(wxEVT_FIND_CLOSE, &ProjectFindReplace::onClose, this);
    } else {
        handler.Unbind(wxEVT_FIND, &ProjectFindReplace::onFind, this);
        handler.Unbind(wxEVT_FIND_NEXT, &ProjectFindReplace::onFind, this);
        handler.Unbind(wxEVT_FIND_REPLACE, &ProjectFindReplace::onReplace, this);
        handler.Unbind(wxEVT_FIND_REPLACE_ALL, &ProjectFindReplace::onReplaceAll, this);
        handler.Unbind(wxEVT_FIND_CLOSE, &ProjectFindReplace::onClose, this);
    }
}

void ProjectFindReplace::show()
{
    CustomMDIChildFrame* frame = frame_.get();
    if (!frame || frame->dialogOpen())
        return;
    // The dialog works on the find data stored in the frame, so the search text and the options
    // outlast the dialog and are there when it is opened again.
    auto* dialog = new wxFindReplaceDialog(frame, &frame->findData(), "Find/Replace",
                                           wxFR_REPLACEDIALOG | wxFR_NOUPDOWN);
    bindTo(*dialog, true);
    frame->setFindDialog(dialog);
    frame->setDialogOpen(true);
    lastMatch_.clear();
    dialog->Show();
}

// Returns the start and length of the first match. Whole words are split at spaces, tabs and line
// ends only, so punctuation belongs to its word: in "Pour slab, east", the word "slab" is not
// found, while "east" gives (11, 4).
std::optional<std::pair<size_t, size_t>> ProjectFindReplace::match(const wxString& text,
                                                                   const wxString& find, int flags)
{
    const bool matchCase = (flags & wxFR_MATCHCASE) != 0;
    if (flags & wxFR_WHOLEWORD) {
        const wxString wanted = matchCase ? find : find.Lower();
        size_t position = 0;
        // The comparison includes the length itself so that an empty text is tested once, as one
        // empty word; an empty search then matches it with (0, 0).
        while (position <= text.length()) {
            size_t end = text.find_first_of(" \t\r\n", position);
            if (end == wxString::npos)
                end = text.length();
            const wxString word = text.substr(position, end - position);
            if ((matchCase ? word : word.Lower()) == wanted)
                return std::make_pair(position, end - position);
            position = end + 1;
        }
        return std::nullopt;
    }
    // An empty search matches at position 0 with length 0. Lower converts character by character,
    // so a position in the lowered text also holds in the original.
    const size_t at = matchCase ? text.find(find) : text.Lower().find(find.Lower());
    if (at == wxString::npos)
        return std::nullopt;
    return std::make_pair(at, find.length());
}

bool ProjectFindReplace::findNext(const wxString& find, int flags, bool wrap)
{
    const Organization* organization = view_.getOrganization();
    const std::vector<const Activity*> rows =
        organization ? organization->getActivities() : std::vector<const Activity*>();
    // If the last match is no longer among the rows, first stays 0 and the search begins again at
    // the top.
    size_t first = 0;
    if (!lastMatch_.empty()) {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->getId() == lastMatch_) {
                first = i + 1;
                break;
            }
        // Wrapping applies only when the last match was the final row: with 5 rows and a match at
        // index 4, first becomes 5 and then 0. From any earlier row the search runs to the end and
        // reports that it is finished.
        if (first == rows.size() && wrap)
            first = 0;
    }
    for (size_t i = first; i < rows.size(); ++i) {
        const Activity* row = rows[i];
        const auto found = match(row->getDescription(), find, flags);
        if (!found)
            continue;
        view_.scrollToActivity(row, true);
        if (const auto selection = view_.getSelection()) {
            selection->clear();
            selection->select(row);
        }
        lastMatch_ = row->getId();
        // The side panels are updated before the range is selected, so that the editor already
        // shows this activity when the matched characters are marked.
        view_.updateViews(UpdateMask::SidePanels | UpdateMask::ChildWindowC);
        if (ActivityEditorPane* editor = activityEditorPane(view_.getEditor()))
            editor->selectDescriptionRange(static_cast<long>(found->first),
                                           static_cast<long>(found->first + found->second));
        return true;
    }

    CustomMDIChildFrame* frame = frame_.get();
    wxFindReplaceDialog* dialog = frame ? frame->findDialog() : nullptr;
    // The control the user searched from; disabling the dialog takes the
    // keys from it.
    wxWeakRef<wxWindow> searchedFrom = wxWindow::FindFocus();
    if (dialog) {
        // Focus outside the dialog is not restored; in that case the dialog itself takes the focus
        // afterwards.
        if (searchedFrom && wxGetTopLevelParent(searchedFrom) != dialog)
            searchedFrom = nullptr;
        dialog->Disable();
    }
    qrv::showMessage("Finished Searching", "Finished Searching", wxOK);
    if (dialog) {
        dialog->Enable();
        // The message gives the keys back to the window under it, the
        // project's; the user searched in the dialog and goes on there.
        dialog->Raise();
        if (searchedFrom)
            searchedFrom->SetFocus();
        else
            dialog->SetFocus();
    }
    // The next search starts at the first row again, and the loop in onReplaceAll takes the empty
    // id as its end.
    lastMatch_.clear();
    return false;
}

void ProjectFindReplace::replaceLast(const wxString& find, const wxString& replacement, int flags)
{
    ActivityManager* schedule = view_.activityManager();
    if (!schedule || lastMatch_.empty() || !schedule->hasActivity(lastMatch_))
        return;
    const Activity* activity = schedule->findActivity(lastMatch_);
    const wxString& description = activity->getDescription();
    wxString replaced;
    // An empty search text replaces the whole description.
    if (find.empty()) {
        replaced = replacement;
    } else {
        const auto found = match(description, find, flags);
        if (!found)
            return;
        // Only the first match is replaced: "Pour slab" with "slab" found at (5, 4) and "wall" as
        // the replacement becomes "Pour " plus "wall" plus an empty rest.
        replaced = description.substr(0, found->first) + replacement +
                   description.substr(found->first + found->second);
    }
    // The stored activity is not edited directly. The change is made on a copy, and the command
    // gets both states, so the replacement goes through the document's history.
    Activity changed(*activity);
    changed.setDescription(replaced);
    auto* command = new ActivityManipCommand(*activity, &view_);
    command->setChangedActivity(changed);
    if (wxDocument* document = view_.GetDocument())
        if (wxCommandProcessor* commands = document->GetCommandProcessor())
            commands->Submit(command, true);
}

void ProjectFindReplace::onFind(wxFindDialogEvent& event)
{
    // A match is chosen and the editor reloaded for it: what the user typed
    // is applied to its own activity first (and searched as stored), and
    // typing the editor refuses holds the search back.
    if (!view_.keepTyping())
        return;
    findNext(event.GetFindString(), event.GetFlags(), true);
}

void ProjectFindReplace::onReplace(wxFindDialogEvent& event)
{
    // A replacement reads the stored description: what the user typed into
    // the editor is applied first, or the replacement's update would drop
    // it; typing the editor refuses holds the replacement back.
    if (!view_.keepTyping())
        return;
    // Without a current match, Replace changes nothing and acts as a plain search for the first
    // one.
    if (!lastMatch_.empty()) {
        replaceLast(event.GetFindString(), event.GetReplaceString(), event.GetFlags());
        ActivityManager* schedule = view_.activityManager();
        // The activity is looked up by id again, because the submitted command may have changed
        // what the schedule holds.
        if (schedule && schedule->hasActivity(lastMatch_)) {
            const Activity* activity = schedule->findActivity(lastMatch_);
            if (const auto selection = view_.getSelection()) {
                selection->clear();
                selection->select(activity);
            }
            view_.scrollToActivity(activity, true);
        }
    }
    findNext(event.GetFindString(), event.GetFlags(), true);
}

void ProjectFindReplace::onReplaceAll(wxFindDialogEvent& event)
{
    const wxString find = event.GetFindString();
    const wxString replacement = event.GetReplaceString();
    const int flags = event.GetFlags();
    if (!view_.keepTyping())
        return;
    // The run begins at the current match if there is one, else at the first match from the top,
    // and moves down without wrapping.
    if (lastMatch_.empty())
        findNext(find, flags, false);
    view_.beginBatchUpdate();
    // Each activity at most once, whatever its new description says.
    std::set<wxString> replaced;
    // The loop ends when findNext finds nothing and clears the id, or when an id comes up a second
    // time. The second case can arise when a replaced activity drops out of the rows, which sends
    // findNext back to the top.
    while (!lastMatch_.empty() && replaced.insert(lastMatch_).second) {
        replaceLast(find, replacement, flags);
        findNext(find, flags, false);
    }
    view_.endBatchUpdate();
    // Each replacement is a step of the history and marks the project
    // itself; with nothing replaced nothing changed, and the project is not
    // marked.
    view_.updateViews(UpdateMask::ChartCanvas | UpdateMask::ChildWindowC);
}

void ProjectFindReplace::onClose(wxFindDialogEvent&)
{
    CustomMDIChildFrame* frame = frame_.get();
    if (!frame)
        return;
    if (wxFindReplaceDialog* dialog = frame->findDialog()) {
        bindTo(*dialog, false);
        dialog->Destroy();
    }
    // Clearing the pointer keeps findNext and the destructor away from the destroyed dialog, and
    // clearing the flag lets show open a new one.
    frame->setFindDialog(nullptr);
    frame->setDialogOpen(false);
}
