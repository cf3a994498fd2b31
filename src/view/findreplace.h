// Find and replace in the activity descriptions of a project window: the
// modeless find dialog of its frame, the search through the shown rows in
// display order, and replacing through undoable activity changes.
//
// The search remembers the activity it matched last, not that activity's
// description: equal descriptions would otherwise send every search back to
// the first of them, and a replacement that still matches would make
// Replace All start over for ever.
#pragma once

#include <optional>
#include <utility>

#include <wx/string.h>
#include <wx/weakref.h>

#include "view/customchildframe.h"

class Activity;
class ProjectView;
class wxFindDialogEvent;

class ProjectFindReplace {
public:
    ProjectFindReplace(ProjectView& view, CustomMDIChildFrame& frame);
    ~ProjectFindReplace();
    ProjectFindReplace(const ProjectFindReplace&) = delete;
    ProjectFindReplace& operator=(const ProjectFindReplace&) = delete;

    // Opens the dialog "Find/Replace" when it is not open; the next search
    // starts at the first row.
    void show();

    // Where `find` occurs in `text` under the dialog's flags (wxFR_WHOLEWORD,
    // wxFR_MATCHCASE): the first position and the length; nothing when it
    // does not occur.
    static std::optional<std::pair<size_t, size_t>> match(const wxString& text,
                                                          const wxString& find, int flags);

    // The identifier of the activity matched last; empty when none.
    const wxString& lastMatch() const { return lastMatch_; }

private:
    void onFind(wxFindDialogEvent& event);
    void onReplace(wxFindDialogEvent& event);
    void onReplaceAll(wxFindDialogEvent& event);
    void onClose(wxFindDialogEvent& event);
    // The dialog's buttons are heard on the dialog itself: the toolkit
    // gives a dialog the project window's top-level window as its parent,
    // so its events never pass the project window.
    void bindTo(wxEvtHandler& handler, bool bind);

    // Searches on from the last match. With `wrap` a last match on the last
    // row starts the search again at the first; Replace All does not wrap.
    // False, after telling the user, when nothing more matches.
    bool findNext(const wxString& find, int flags, bool wrap);
    // Replaces the match in the last matched activity.
    void replaceLast(const wxString& find, const wxString& replacement, int flags);

    ProjectView& view_;
    wxWeakRef<CustomMDIChildFrame> frame_;
    wxString lastMatch_;
};
