#include "dialogs/numberfields.h"

#include <map>
#include <optional>
#include <vector>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/event.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "base/notifier.h"
#include "widgets/focusreturn.h"
#include "widgets/leavingfields.h"
#include "widgets/spinfields.h"

namespace {

std::map<const wxWindow*, std::function<wxString(const wxString&)>>& refusals()
{
    static std::map<const wxWindow*, std::function<wxString(const wxString&)>> table;
    return table;
}

// The text fields that hold a number, with what reads their text whole.
std::map<const wxWindow*, std::function<bool(const wxString&)>>& textFields()
{
    static std::map<const wxWindow*, std::function<bool(const wxString&)>> table;
    return table;
}

// The captions text fields give their refusals, in place of their window's
// title.
std::map<const wxWindow*, wxString>& captions()
{
    static std::map<const wxWindow*, wxString> table;
    return table;
}

bool isNumberField(const wxWindow& window)
{
    return isSpinField(window) || textFields().count(&window) != 0;
}

// Forgets `field` in `table` as it is destroyed.
template <typename Table>
void forgetOnDestroy(wxWindow& field, Table& table)
{
    field.Bind(wxEVT_DESTROY, [&field, &table](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == &field)
            table.erase(&field);
    });
}

wxString textOf(const wxWindow& field)
{
    if (const auto* spin = dynamic_cast<const wxSpinCtrlBase*>(&field))
        return spin->GetTextValue();
    if (const auto* text = dynamic_cast<const wxTextCtrl*>(&field))
        return text->GetValue();
    return wxString();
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
    const auto own = captions().find(&field);
    if (own != captions().end() && !own->second.empty())
        return own->second;
    const auto* top =
        dynamic_cast<const wxTopLevelWindow*>(wxGetTopLevelParent(const_cast<wxWindow*>(&field)));
    return top ? top->GetTitle() : wxString();
}

void tell(wxWindow& field)
{
    wxWeakRef<wxWindow> ref(&field);
    bringPagesForward(field);
    qrv::showMessage(numberRefusalOf(field, textOf(field)), captionOf(field),
                     wxOK | wxICON_ERROR | wxCENTRE);
    if (ref && focusdetail::live(&field))
        field.SetFocus();
}

// The number fields of `window`'s tree that could be typed into, those on
// pages not shown included, other top-level windows left out.
void collectFields(wxWindow& window, std::vector<wxWindow*>& fields)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (isNumberField(*child)) {
            if (onAPage(*child))
                fields.push_back(child);
            continue;
        }
        collectFields(*child, fields);
    }
}

// The focus leaves `field`. Text that does not fit stays as typed (the
// toolkit would put a number of the range in its place), for a control of
// the window that acts to refuse (widgets/leavingfields.h).
void onFieldLeft(wxWindow& field)
{
    if (onAPage(field) && !typedNumberFits(field))
        keepSpinTextAsFocusLeaves(field);
}

// A button of a window with number fields: text that does not fit refuses
// it; otherwise every field's text is taken first, so that the button
// acts on the numbers typed.
bool buttonGoesOn(wxWindow& button)
{
    if (leavesFieldsAlone(button))
        return true;
    if (!fieldsLetGo(button))
        return false;
    wxWindow* top = wxGetTopLevelParent(&button);
    if (!top)
        return true;
    std::vector<wxWindow*> fields;
    collectFields(*top, fields);
    for (wxWindow* field : fields)
        if (!typedNumberFits(*field)) {
            tell(*field);
            return false;
        }
    for (wxWindow* field : fields)
        takeSpinText(*field);
    return true;
}

// The refusal of `field`'s text, for the rule of the fields of its window.
FieldRefusal numberRefusal(wxWindow& field)
{
    wxWeakRef<wxWindow> ref(&field);
    return {[ref] { return ref && !typedNumberFits(*ref); },
            [ref] {
                if (ref)
                    tell(*ref);
            }};
}

void watchSpin(wxWindow& spin)
{
    wxWeakRef<wxWindow> field(&spin);
    // wx tells of the focus leaving a field only once the toolkit has read
    // its text: the field is watched from the toolkit.
    whenSpinFocusLeaves(spin, [field] {
        if (field)
            onFieldLeft(*field);
    });
    // Its arrows act on its number, as a window's other controls do.
    whenSpinSteps(spin, [field] { return !field || fieldsLetGo(*field); });
    watchRefusedText(spin, spin, NumberRefusal, numberRefusal(spin));
}

class NumberFieldChecks : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type != wxEVT_SET_FOCUS && type != wxEVT_ENTER_WINDOW && type != wxEVT_CHAR_HOOK &&
            type != wxEVT_BUTTON)
            return Event_Skip;
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (!window)
            return Event_Skip;
        if (type == wxEVT_SET_FOCUS || type == wxEVT_ENTER_WINDOW) {
            // Before the field can be typed into or its arrows clicked.
            if (isSpinField(*window))
                watchSpin(*window);
            return Event_Skip;
        }
        if (type == wxEVT_BUTTON)
            return buttonGoesOn(*window) ? Event_Skip : Event_Processed;
        const auto& key = static_cast<wxKeyEvent&>(event);
        const int code = key.GetKeyCode();
        if ((code != WXK_RETURN && code != WXK_NUMPAD_ENTER) || key.HasAnyModifiers() ||
            !isNumberField(*window))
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
    const auto text = textFields().find(&field);
    if (text != textFields().end())
        return !text->second || text->second(textOf(field));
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
    const bool known = refusals().count(&field) != 0;
    refusals()[&field] = std::move(refusal);
    if (!known)
        forgetOnDestroy(field, refusals());
}

void watchNumberText(wxTextCtrl& field, std::function<bool(const wxString& text)> fits,
                     std::function<wxString(const wxString& typed)> refusal,
                     const wxString& caption)
{
    const bool known = textFields().count(&field) != 0;
    textFields()[&field] = std::move(fits);
    captions()[&field] = caption;
    describeNumberRefusal(field, std::move(refusal));
    if (known)
        return;
    forgetOnDestroy(field, textFields());
    forgetOnDestroy(field, captions());
    watchRefusedText(field, field, NumberRefusal, numberRefusal(field));
    wxWeakRef<wxWindow> ref(&field);
    field.Bind(wxEVT_KILL_FOCUS, [ref](wxFocusEvent& event) {
        event.Skip();
        if (ref)
            onFieldLeft(*ref);
    });
}
