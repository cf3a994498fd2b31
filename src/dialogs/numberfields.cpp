#include "dialogs/numberfields.h"

#include <map>
#include <optional>
#include <vector>

#include <wx/anybutton.h>
#include <wx/button.h>
#include <wx/event.h>
#include <wx/spinctrl.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "base/notifier.h"
#include "widgets/focusreturn.h"
#include "widgets/spinfields.h"

namespace {

std::map<const wxWindow*, std::function<wxString(const wxString&)>>& refusals()
{
    static std::map<const wxWindow*, std::function<wxString(const wxString&)>> table;
    return table;
}

// Refusals told so far: a field the focus has just left with text that
// does not fit is told about once the focus has arrived elsewhere, unless
// Enter or a button told in the meantime.
unsigned gTold = 0;

wxString textOf(const wxWindow& field)
{
    const auto* spin = dynamic_cast<const wxSpinCtrlBase*>(&field);
    return spin ? spin->GetTextValue() : wxString();
}

// `text` read whole as a number, blanks round it left out; `whole` asks
// for a whole number.
std::optional<double> numberOf(wxString text, bool whole)
{
    text.Trim(true).Trim(false);
    if (text.empty())
        return std::nullopt;
    if (whole) {
        long value = 0;
        if (!text.ToLong(&value, 10))
            return std::nullopt;
        return double(value);
    }
    double value = 0;
    if (!text.ToCDouble(&value))
        return std::nullopt;
    return value;
}

wxString captionOf(const wxWindow& field)
{
    const auto* top =
        dynamic_cast<const wxTopLevelWindow*>(wxGetTopLevelParent(const_cast<wxWindow*>(&field)));
    return top ? top->GetTitle() : wxString();
}

void tell(wxWindow& field)
{
    ++gTold;
    qrv::showMessage(numberRefusalOf(field, textOf(field)), captionOf(field),
                     wxOK | wxICON_ERROR | wxCENTRE);
    if (focusdetail::live(&field))
        field.SetFocus();
}

// The number fields of `window`'s tree that could be typed into, other
// top-level windows left out.
void collectLiveFields(wxWindow& window, std::vector<wxWindow*>& fields)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (isSpinField(*child)) {
            if (focusdetail::live(child))
                fields.push_back(child);
            continue;
        }
        collectLiveFields(*child, fields);
    }
}

// The button of `window`'s tree that holds the toolkit's focus, or null.
wxWindow* focusedButtonIn(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (dynamic_cast<wxAnyButton*>(child) && holdsFocus(child))
            return child;
        if (wxWindow* found = focusedButtonIn(*child))
            return found;
    }
    return nullptr;
}

// Buttons that act on no field of their window: they go on whatever the
// fields hold.
bool leavesFieldsAlone(const wxWindow& button)
{
    const int id = button.GetId();
    if (id == wxID_CANCEL || id == wxID_HELP || id == wxID_CLOSE)
        return true;
    const auto* labelled = dynamic_cast<const wxButton*>(&button);
    return labelled && labelled->GetLabelText() == _("Cancel");
}

// The focus leaves `field`. Text that does not fit stays as typed (the
// toolkit would put a number of the range in its place), and the user is
// told once the focus has gone to another control of the window, the keys
// then back in the field. A press of the mouse on a button is left to its
// click, which the button's check refuses; leaving for another window
// tells nothing.
void onFieldLeft(wxWindow& field)
{
    if (!focusdetail::live(&field) || typedNumberFits(field))
        return;
    keepSpinTextAsFocusLeaves(field);
    const bool pressing = wxGetMouseState().ButtonIsDown(wxMOUSE_BTN_ANY);
    const unsigned told = gTold;
    wxWeakRef<wxWindow> ref(&field);
    field.CallAfter([ref, pressing, told] {
        wxWindow* field = ref.get();
        if (!field || gTold != told)
            return;
        if (!focusdetail::live(field) || typedNumberFits(*field))
            return;
        auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(field));
        bool known = false;
        if (!top || !top->IsActive() || holdsFocus(field) ||
            (focusdetail::toolkitFocusOf(*top, known) == nullptr && known))
            return;
        if (pressing && focusedButtonIn(*top))
            return;
        tell(*field);
    });
}

// A button of a window with number fields: text that does not fit refuses
// it; otherwise every field's text is taken first, so that the button
// acts on the numbers typed.
bool buttonGoesOn(wxWindow& button)
{
    if (leavesFieldsAlone(button))
        return true;
    wxWindow* top = wxGetTopLevelParent(&button);
    if (!top)
        return true;
    std::vector<wxWindow*> fields;
    collectLiveFields(*top, fields);
    for (wxWindow* field : fields)
        if (!typedNumberFits(*field)) {
            tell(*field);
            return false;
        }
    for (wxWindow* field : fields)
        takeSpinText(*field);
    return true;
}

class NumberFieldChecks : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type != wxEVT_SET_FOCUS && type != wxEVT_CHAR_HOOK && type != wxEVT_BUTTON)
            return Event_Skip;
        auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
        if (!window)
            return Event_Skip;
        if (type == wxEVT_SET_FOCUS) {
            // wx tells of the focus leaving a field only once the toolkit
            // has read its text: the field is watched from the toolkit.
            if (isSpinField(*window)) {
                wxWeakRef<wxWindow> field(window);
                whenSpinFocusLeaves(*window, [field] {
                    if (field)
                        onFieldLeft(*field);
                });
            }
            return Event_Skip;
        }
        if (type == wxEVT_BUTTON)
            return buttonGoesOn(*window) ? Event_Skip : Event_Processed;
        const auto& key = static_cast<wxKeyEvent&>(event);
        const int code = key.GetKeyCode();
        if ((code != WXK_RETURN && code != WXK_NUMPAD_ENTER) || key.HasAnyModifiers() ||
            !isSpinField(*window))
            return Event_Skip;
        // Enter ends the typing: text that does not fit goes no further (the
        // window's default button would act on a number of the range put in
        // its place); a number that fits is taken before it goes on.
        if (!typedNumberFits(*window)) {
            tell(*window);
            return Event_Processed;
        }
        takeSpinText(*window);
        return Event_Skip;
    }
};

}  // namespace

void installNumberFieldChecks()
{
    // Lives as long as the program; the filter list keeps no ownership.
    static NumberFieldChecks* const checks = [] {
        auto* filter = new NumberFieldChecks;
        wxEvtHandler::AddFilter(filter);
        return filter;
    }();
    (void)checks;
}

bool typedNumberFits(const wxWindow& field)
{
    if (const auto* spin = dynamic_cast<const wxSpinCtrl*>(&field)) {
        const auto value = numberOf(spin->GetTextValue(), true);
        return value && *value >= spin->GetMin() && *value <= spin->GetMax();
    }
    if (const auto* spin = dynamic_cast<const wxSpinCtrlDouble*>(&field)) {
        const auto value = numberOf(spin->GetTextValue(), false);
        return value && *value >= spin->GetMin() && *value <= spin->GetMax();
    }
    return true;
}

wxString numberRefusalOf(const wxWindow& field, const wxString& typed)
{
    const auto own = refusals().find(&field);
    if (own != refusals().end() && own->second)
        return own->second(typed);
    if (const auto* spin = dynamic_cast<const wxSpinCtrlDouble*>(&field))
        return wxString::Format(_("\"%s\" is not a number from %s to %s."), typed,
                                wxString::FromCDouble(spin->GetMin()),
                                wxString::FromCDouble(spin->GetMax()));
    const auto* spin = dynamic_cast<const wxSpinCtrl*>(&field);
    return wxString::Format(_("\"%s\" is not a whole number from %d to %d."), typed,
                            spin ? spin->GetMin() : 0, spin ? spin->GetMax() : 0);
}

void describeNumberRefusal(wxWindow& field, std::function<wxString(const wxString& typed)> refusal)
{
    refusals()[&field] = std::move(refusal);
    field.Bind(wxEVT_DESTROY, [&field](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == &field)
            refusals().erase(&field);
    });
}
