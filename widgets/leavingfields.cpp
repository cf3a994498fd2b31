#include "widgets/leavingfields.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/toplevel.h>

#include "widgets/focusreturn.h"

bool leavesFieldsAlone(const wxWindow& button)
{
    const int id = button.GetId();
    if (id == wxID_CANCEL || id == wxID_HELP || id == wxID_CLOSE)
        return true;
    const auto* labelled = dynamic_cast<const wxButton*>(&button);
    return labelled && labelled->GetLabelText() == _("Cancel");
}

bool refuseAsKeysLeft(const wxWindow& field)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(const_cast<wxWindow*>(&field)));
    // Leaving for another window (a message, a menu, another program)
    // tells nothing.
    if (!top || !top->IsActive() || holdsFocus(&field))
        return false;
    // Where the toolkit has put the keys: wx is not told of every control
    // that takes them (a choice, for one). A field that takes typing is an
    // entry of the toolkit (text, number and date fields) or a text view.
    bool known = false;
    auto* widget = static_cast<GtkWidget*>(focusdetail::toolkitFocusOf(*top, known));
    if (!known)
        return true;
    return widget && (GTK_IS_EDITABLE(widget) || GTK_IS_TEXT_VIEW(widget));
}
