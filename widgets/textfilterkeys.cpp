#include "widgets/textfilterkeys.h"

#include <clocale>
#include <map>

#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valtext.h>

namespace {

// The validator's own test of one character, the one it applies to the
// characters that reach it; wx keeps it to the validator's family.
struct CharacterTest : wxTextValidator {
    static bool passes(const wxTextValidator& validator, const wxUniChar& c)
    {
        return (validator.*(&CharacterTest::IsValidChar))(c);
    }
};

std::map<const wxWindow*, std::function<bool(wxUniChar)>>& ownTests()
{
    static std::map<const wxWindow*, std::function<bool(wxUniChar)>> table;
    return table;
}

const wxTextValidator* textValidatorOf(const wxWindow& field)
{
    if (!dynamic_cast<const wxTextCtrl*>(&field))
        return nullptr;
    return dynamic_cast<const wxTextValidator*>(const_cast<wxWindow&>(field).GetValidator());
}

GtkSpinButton* numericSpinOf(const wxWindow& field)
{
    if (!dynamic_cast<const wxSpinCtrl*>(&field) && !dynamic_cast<const wxSpinCtrlDouble*>(&field))
        return nullptr;
    auto* widget = static_cast<GtkWidget*>(field.GetHandle());
    if (!GTK_IS_SPIN_BUTTON(widget) || !gtk_spin_button_get_numeric(GTK_SPIN_BUTTON(widget)))
        return nullptr;
    return GTK_SPIN_BUTTON(widget);
}

// Whether the toolkit's spin field, taking numbers only, takes `c` typed
// over its selection (or at its cursor): the toolkit's own rule, applied
// to the text as it stands once the selection is deleted for `c` -- digits,
// one sign at the start, and one decimal point where the field shows
// decimals and the digits after it stay within them.
bool spinTakes(GtkSpinButton* spin, wxUniChar c)
{
    GtkEditable* editable = GTK_EDITABLE(spin);
    wxString text = wxString::FromUTF8(gtk_entry_get_text(GTK_ENTRY(spin)));
    gint start = 0, end = 0;
    if (!gtk_editable_get_selection_bounds(editable, &start, &end))
        start = end = gtk_editable_get_position(editable);
    text.erase(std::size_t(start), std::size_t(end - start));
    const long at = start;
    const long length = long(text.length());
    const lconv* locale = localeconv();
    const wxUniChar minus = *locale->negative_sign ? *locale->negative_sign : '-';
    const wxUniChar plus = *locale->positive_sign ? *locale->positive_sign : '+';
    const wxUniChar point = *locale->decimal_point;
    const long digits = long(gtk_spin_button_get_digits(spin));
    const bool sign = text.Find(minus) != wxNOT_FOUND || text.Find(plus) != wxNOT_FOUND;
    if (sign && at == 0)
        return false;
    const int dot = text.Find(point);
    if (dot != wxNOT_FOUND && at > dot && digits - length + dot < 0)
        return false;
    if (c == minus || c == plus)
        return !sign && at == 0;
    if (c == point)
        return digits > 0 && dot == wxNOT_FOUND && length - at <= digits;
    return c >= '0' && c <= '9';
}

}  // namespace

TextFilterKeys::TextFilterKeys()
{
    wxEvtHandler::AddFilter(this);
}

TextFilterKeys::~TextFilterKeys()
{
    wxEvtHandler::RemoveFilter(this);
}

void filterCharacters(wxWindow& field, std::function<bool(wxUniChar c)> takes)
{
    const bool known = ownTests().count(&field) != 0;
    ownTests()[&field] = std::move(takes);
    if (known)
        return;
    field.Bind(wxEVT_DESTROY, [&field](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == &field)
            ownTests().erase(&field);
    });
}

bool refusedByTextFilter(const wxKeyEvent& event)
{
    // Shift only chooses the character; Ctrl and Alt make a command of the key.
    if (event.GetEventType() != wxEVT_KEY_DOWN || event.HasModifiers())
        return false;
    const auto* field = dynamic_cast<const wxWindow*>(event.GetEventObject());
    if (!field)
        return false;
    // The character the key types. The key-down event's own codes are
    // those of the key without Shift (a '+' comes as '='); the toolkit's
    // key value has Shift applied.
    const wxUint32 typed = gdk_keyval_to_unicode(event.GetRawKeyCode());
    // Control characters and Delete pass, as every filter lets them pass.
    if (typed < WXK_SPACE || typed == WXK_DELETE)
        return false;
    const wxUniChar c(typed);
    const auto own = ownTests().find(field);
    if (own != ownTests().end())
        return own->second && !own->second(c);
    if (GtkSpinButton* spin = numericSpinOf(*field))
        return !spinTakes(spin, c);
    if (const wxTextValidator* validator = textValidatorOf(*field))
        return !CharacterTest::passes(*validator, c);
    return false;
}

namespace {

// Whether the field the character of `event` is aimed at filters its
// characters and refuses that one.
bool filterRefuses(const wxKeyEvent& event)
{
    const auto* field = dynamic_cast<const wxWindow*>(event.GetEventObject());
    const wxChar typed = event.GetUnicodeKey();
    if (!field || typed == WXK_NONE || typed < WXK_SPACE || typed == WXK_DELETE)
        return false;
    const auto own = ownTests().find(field);
    if (own != ownTests().end())
        return own->second && !own->second(wxUniChar(typed));
    if (const wxTextValidator* validator = textValidatorOf(*field))
        return !CharacterTest::passes(*validator, wxUniChar(typed));
    return false;
}

// Alt and a letter is the mnemonic of a control of the field's window (a
// button's "&OK", a menu's "&Edit"), no character of the field's: the
// toolkit's window looks it up, as it does when the field does not handle
// the key. A field's filter would refuse the letter with the bell and hold
// the key there.
bool passedOnAsMnemonic(const wxKeyEvent& event)
{
    if (!event.AltDown() || event.ControlDown() || !filterRefuses(event))
        return false;
    const auto* field = dynamic_cast<const wxWindow*>(event.GetEventObject());
    GtkWidget* top = gtk_widget_get_toplevel(static_cast<GtkWidget*>(field->GetHandle()));
    GdkEvent* key = gtk_get_current_event();
    if (key && key->type == GDK_KEY_PRESS && GTK_IS_WINDOW(top))
        gtk_window_activate_key(GTK_WINDOW(top), &key->key);
    if (key)
        gdk_event_free(key);
    return true;
}

}  // namespace

int TextFilterKeys::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_CHAR)
        return passedOnAsMnemonic(static_cast<wxKeyEvent&>(event)) ? Event_Processed
                                                                   : Event_Skip;
    if (type != wxEVT_KEY_DOWN || !refusedByTextFilter(static_cast<wxKeyEvent&>(event)))
        return Event_Skip;
    if (!wxValidator::IsSilent())
        wxBell();
    return Event_Processed;
}
