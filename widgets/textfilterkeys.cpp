#include "widgets/textfilterkeys.h"

#include <gdk/gdk.h>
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

}  // namespace

TextFilterKeys::TextFilterKeys()
{
    wxEvtHandler::AddFilter(this);
}

TextFilterKeys::~TextFilterKeys()
{
    wxEvtHandler::RemoveFilter(this);
}

bool refusedByTextFilter(const wxKeyEvent& event)
{
    // Shift only chooses the character; Ctrl and Alt make a command of the key.
    if (event.GetEventType() != wxEVT_KEY_DOWN || event.HasModifiers())
        return false;
    auto* field = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
    if (!field)
        return false;
    auto* validator = dynamic_cast<wxTextValidator*>(field->GetValidator());
    if (!validator)
        return false;
    // The character the key types. The key-down event's own codes are
    // those of the key without Shift (a '+' comes as '='); the toolkit's
    // key value has Shift applied.
    const wxUint32 typed = gdk_keyval_to_unicode(event.GetRawKeyCode());
    // Control characters and Delete pass, as the validator lets them pass.
    if (typed < WXK_SPACE || typed == WXK_DELETE)
        return false;
    return !CharacterTest::passes(*validator, wxUniChar(typed));
}

int TextFilterKeys::FilterEvent(wxEvent& event)
{
    if (event.GetEventType() != wxEVT_KEY_DOWN ||
        !refusedByTextFilter(static_cast<wxKeyEvent&>(event)))
        return Event_Skip;
    if (!wxValidator::IsSilent())
        wxBell();
    return Event_Processed;
}
