#include "widgets/labeledits.h"

#include <map>
#include <memory>
#include <set>

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>

namespace {

struct LabelEdit {
    wxUIntPtr row = 0;
    // An editor to open again, over the row of `reopenRow` with
    // `reopenText`: a second refusal before it opens gives it its own.
    bool reopening = false;
    wxUIntPtr reopenRow = 0;
    wxString reopenText;
};

std::map<const wxListCtrl*, LabelEdit>& edits()
{
    static std::map<const wxListCtrl*, LabelEdit> all;
    return all;
}

// The list's record, made as it is first asked for; it goes with the list.
LabelEdit& editOf(wxListCtrl& list)
{
    const auto found = edits().find(&list);
    if (found != edits().end())
        return found->second;
    list.Bind(wxEVT_DESTROY, [&list](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == &list)
            edits().erase(&list);
        event.Skip();
    });
    return edits()[&list];
}

// Whether the window of `list` holds the keys nowhere.
bool keysNowhere(const wxListCtrl& list)
{
    wxWindow* top = wxGetTopLevelParent(const_cast<wxListCtrl*>(&list));
    auto* widget = top ? static_cast<GtkWidget*>(top->GetHandle()) : nullptr;
    return widget && GTK_IS_WINDOW(widget) && !gtk_window_get_focus(GTK_WINDOW(widget));
}

// The top-level windows the user has left for another program's window
// (deactivated since they were last active). A window that was never
// active (not yet shown to the user) is not among them.
std::set<const wxWindow*>& windowsLeft()
{
    static std::set<const wxWindow*> left;
    return left;
}

class WindowsLeft : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_ACTIVATE) {
            const auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
            if (window && static_cast<wxActivateEvent&>(event).GetActive())
                windowsLeft().erase(window);
            else if (window)
                windowsLeft().insert(window);
        } else if (event.GetEventType() == wxEVT_DESTROY) {
            windowsLeft().erase(dynamic_cast<wxWindow*>(event.GetEventObject()));
        }
        return Event_Skip;
    }
};

}  // namespace

void watchWindowsLeft()
{
    // Lives as long as the program; the filter list keeps no ownership.
    static WindowsLeft* const filter = [] {
        auto* made = new WindowsLeft;
        wxEvtHandler::AddFilter(made);
        return made;
    }();
    (void)filter;
}

void bindLabelEditsToRows(wxListCtrl& list)
{
    watchWindowsLeft();
    editOf(list);
    list.Bind(wxEVT_LIST_BEGIN_LABEL_EDIT, [&list](wxListEvent& event) {
        const long row = event.GetIndex();
        if (row >= 0 && row < list.GetItemCount())
            editOf(list).row = list.GetItemData(row);
        event.Skip();
    });
    // The editor takes the keys with it as it goes. Closed by the keys
    // leaving for another program's window, it leaves its own window with
    // nothing to give them back to: the list takes them as the user comes
    // back (unless an editor has opened again meanwhile).
    list.Bind(wxEVT_LIST_END_LABEL_EDIT, [&list](wxListEvent& event) {
        event.Skip();
        const wxWeakRef<wxListCtrl> ref(&list);
        wxTheApp->CallAfter([ref] {
            if (!ref)
                return;
            whenWindowActive(*ref, [ref] {
                if (ref && !labelEditOpen(*ref) && ref->IsShownOnScreen() && keysNowhere(*ref))
                    ref->SetFocus();
            });
        });
    });
}

wxUIntPtr editedRowData(const wxListCtrl& list)
{
    const auto found = edits().find(&list);
    return found == edits().end() ? 0 : found->second.row;
}

long rowOfData(const wxListCtrl& list, wxUIntPtr data)
{
    for (long row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemData(row) == data)
            return row;
    return -1;
}

void reopenLabelEdit(wxListCtrl& list, wxUIntPtr data, const wxString& text)
{
    LabelEdit& edit = editOf(list);
    edit.reopenRow = data;
    edit.reopenText = text;
    if (edit.reopening)
        return;
    edit.reopening = true;
    const wxWeakRef<wxListCtrl> ref(&list);
    // Queued on the application, not the list: the record is let go also
    // when the list has gone by then.
    wxTheApp->CallAfter([ref] {
        if (!ref)
            return;
        whenWindowActive(*ref, [ref] {
            if (!ref)
                return;
            LabelEdit& edit = editOf(*ref);
            if (!edit.reopening)
                return;  // dropped meanwhile (Cancel)
            edit.reopening = false;
            const long row = rowOfData(*ref, edit.reopenRow);
            if (row < 0 || !ref->IsShownOnScreen() || ref->GetEditControl())
                return;
            wxTextCtrl* editor = ref->EditLabel(row);
            if (!editor)
                return;
            editor->ChangeValue(edit.reopenText);
            editor->SelectAll();
        });
    });
}

void whenWindowActive(wxWindow& window, std::function<void()> then)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&window));
    if (!top || top->IsActive() || !windowsLeft().count(top)) {
        then();
        return;
    }
    // Once, as the window is active again and the toolkit has given it its
    // focus back.
    auto waiting = std::make_shared<bool>(true);
    const wxWeakRef<wxWindow> ref(&window);
    top->Bind(wxEVT_ACTIVATE, [waiting, ref, then](wxActivateEvent& event) {
        event.Skip();
        if (!*waiting || !event.GetActive())
            return;
        *waiting = false;
        wxTheApp->CallAfter([ref, then] {
            if (ref)
                then();
        });
    });
}

bool labelEditOpen(const wxListCtrl& list)
{
    if (list.GetEditControl())
        return true;
    const auto found = edits().find(&list);
    return found != edits().end() && found->second.reopening;
}

bool endLabelEdit(wxListCtrl& list, bool cancelled)
{
    const bool open = labelEditOpen(list);
    if (cancelled) {
        const auto found = edits().find(&list);
        if (found != edits().end())
            found->second.reopening = false;
    }
    if (list.GetEditControl())
        list.EndEditLabel(cancelled);
    return open;
}
