#include "dialogs/dialogbuttons.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include "widgets/labeledits.h"
#include "widgets/leavingfields.h"
#include "widgets/treelistctrl.h"
#include "widgets/treelistmainwindow.h"

wxButton* addOkCancelButtons(wxWindow* dialog, wxSizer* top, const wxString& okLabel)
{
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(dialog, wxID_OK, okLabel);
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(dialog, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    return ok;
}

namespace {

wxButton* affirmativeIn(const wxSizer* sizer)
{
    if (!sizer)
        return nullptr;
    if (const auto* standard = dynamic_cast<const wxStdDialogButtonSizer*>(sizer))
        if (wxButton* button = standard->GetAffirmativeButton())
            return button;
    for (const wxSizerItem* item : sizer->GetChildren())
        if (wxButton* button = affirmativeIn(item->GetSizer()))
            return button;
    return nullptr;
}

// A text field whose Enter means something to it or to the control it
// belongs to (an in-place editor of a list, tree-list or grid cell).
bool textUsesEnter(const wxWindow& window, const wxDialog& dialog)
{
    if (const auto* text = dynamic_cast<const wxTextCtrl*>(&window)) {
        if (text->IsMultiLine() || text->HasFlag(wxTE_PROCESS_ENTER)) {
            // A date picker's field is a detail of the picker, which does
            // nothing with Enter.
            for (const wxWindow* w = window.GetParent(); w && w != &dialog; w = w->GetParent())
                if (dynamic_cast<const wxDatePickerCtrl*>(w))
                    return text->IsMultiLine();
            return true;
        }
        for (const wxWindow* w = window.GetParent(); w && w != &dialog; w = w->GetParent())
            if (dynamic_cast<const wxListCtrl*>(w) || dynamic_cast<const TreeListCtrl*>(w) ||
                dynamic_cast<const wxTreeCtrl*>(w) || dynamic_cast<const wxGrid*>(w))
                return true;
        return false;
    }
    if (dynamic_cast<const wxSpinCtrl*>(&window) || dynamic_cast<const wxSpinCtrlDouble*>(&window) ||
        dynamic_cast<const wxComboBox*>(&window))
        return window.HasFlag(wxTE_PROCESS_ENTER);
    return false;
}

// Activates the focused row of `list` as Enter does; true when a handler
// took the activation, so the row means something when activated.
bool activateFocusedRow(wxListCtrl& list)
{
    const long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (row < 0)
        return false;
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list.GetId());
    activated.SetEventObject(&list);
    activated.m_itemIndex = row;
    activated.m_item.m_itemId = row;
    activated.m_item.m_data = list.GetItemData(row);
    return list.GetEventHandler()->ProcessEvent(activated);
}

// What is done with the in-place editors of a window.
enum class Edits {
    Look,    // only whether one is open, or is to open again
    Accept,  // closed as Enter closes them: their rows take what was typed
    Drop,    // closed as Escape closes them: what was typed goes
};

// The in-place editors of `window` (over a cell of a list, a tree-list or a
// grid), looked at or closed; whether one was open or to open again (a
// name refused, to be mended).
bool inPlaceEdits(wxWindow& window, Edits what)
{
    bool open = false;
    if (auto* list = dynamic_cast<wxListCtrl*>(&window)) {
        open =
            what == Edits::Look ? labelEditOpen(*list) : endLabelEdit(*list, what == Edits::Drop);
    } else if (auto* tree = dynamic_cast<TreeListCtrl*>(&window)) {
        open = what == Edits::Look ? tree->IsEditing() : tree->EndEditLabel(what == Edits::Drop);
    } else if (auto* grid = dynamic_cast<wxGrid*>(&window)) {
        open = grid->IsCellEditControlEnabled();
        if (open && what == Edits::Drop)
            if (wxGridCellEditor* editor =
                    grid->GetCellEditor(grid->GetGridCursorRow(), grid->GetGridCursorCol())) {
                editor->Reset();
                editor->DecRef();
            }
        if (open && what != Edits::Look)
            grid->DisableCellEditControl();
    }
    for (wxWindow* child : window.GetChildren())
        if (!child->IsTopLevel())
            open = inPlaceEdits(*child, what) || open;
    return open;
}

// Whether `button` ends its window and drops what it holds: Cancel and
// Close (not Help, which leaves the window as it is).
bool dropsTyping(const wxWindow& button)
{
    return leavesFieldsAlone(button) && button.GetId() != wxID_HELP;
}

// Presses `button` of `dialog` again once the dialog has heard of the names
// just taken from its rows' editors, unless it refused one (told why, its
// editor open again for mending), which leaves the button unpressed.
void pressOnceTaken(wxDialog& dialog, wxWindow& button)
{
    const wxWeakRef<wxDialog> ref(&dialog);
    const wxWeakRef<wxWindow> pressed(&button);
    const int id = button.GetId();
    const auto press = [ref, pressed, id] {
        if (!ref || !pressed || !ref->IsModal() || !pressed->IsEnabled() ||
            inPlaceEdits(*ref, Edits::Look))
            return;
        wxCommandEvent again(wxEVT_BUTTON, id);
        again.SetEventObject(pressed.get());
        pressed->GetEventHandler()->ProcessEvent(again);
    };
    // Twice: the dialog's answer to a name may itself be queued (an editor
    // opened again for a name refused).
    dialog.CallAfter([ref, press] {
        if (ref)
            ref->CallAfter(press);
    });
}

// A press on a button of a modal dialog while a name is typed in place:
// the press would take the keys from the editor, which would take the name
// as the keys left, before the button is pressed. So the name is dealt with
// first: Cancel and Close drop it and go on; any other button has the row
// take it, and goes on once it is taken. A name the dialog refuses (told,
// its editor open again with it to mend) holds the press: the button is
// not pressed, and the keys stay in the editor.
class PressOverTyping : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type != wxEVT_LEFT_DOWN && type != wxEVT_LEFT_DCLICK)
            return Event_Skip;
        auto* button = dynamic_cast<wxButton*>(event.GetEventObject());
        if (!button || !button->IsEnabled())
            return Event_Skip;
        auto* dialog = dynamic_cast<wxDialog*>(wxGetTopLevelParent(button));
        if (!dialog || !dialog->IsModal() || !inPlaceEdits(*dialog, Edits::Look))
            return Event_Skip;
        if (dropsTyping(*button)) {
            inPlaceEdits(*dialog, Edits::Drop);
            return Event_Skip;
        }
        inPlaceEdits(*dialog, Edits::Accept);
        return inPlaceEdits(*dialog, Edits::Look) ? Event_Processed : Event_Skip;
    }
};

// Enter for one dialog while it is shown modally: the first handler of its
// chain, so it sees the key after the focused control and its parents have
// let it pass as a char hook. And its buttons, before the dialog's own
// handlers.
class EnterKey : public wxEvtHandler {
public:
    explicit EnterKey(wxDialog& dialog) : dialog_(dialog)
    {
        Bind(wxEVT_CHAR_HOOK, &EnterKey::onCharHook, this);
        Bind(wxEVT_BUTTON, &EnterKey::onButton, this);
        Bind(wxEVT_CLOSE_WINDOW, &EnterKey::onClose, this);
    }

private:
    // A button acts on what the rows hold: a name typed into a row and not
    // confirmed is the row's first, as a click on the button makes it (the
    // click takes the keys from the row). Pressed by its letter the button
    // leaves the keys in the row: the row takes the name, and the button is
    // pressed again once the dialog has heard of it, unless the dialog
    // refused it (told why, and its editor open again for mending). Cancel
    // and Close drop the typing with everything else, whatever it holds: a
    // name refused is not told again.
    void onButton(wxCommandEvent& event)
    {
        auto* button = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (button && dropsTyping(*button))
            inPlaceEdits(dialog_, Edits::Drop);
        if (!button || dropsTyping(*button) || !inPlaceEdits(dialog_, Edits::Accept)) {
            event.Skip();
            return;
        }
        pressOnceTaken(dialog_, *button);
    }

    // The window manager's close (and a dialog without Cancel closed by
    // Escape) drops the typing as Cancel does.
    void onClose(wxCloseEvent& event)
    {
        inPlaceEdits(dialog_, Edits::Drop);
        event.Skip();
    }

    void onCharHook(wxKeyEvent& event)
    {
        event.Skip();
        const int key = event.GetKeyCode();
        if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers())
            return;
        wxWindow* focus = wxWindow::FindFocus();
        if (!focus || wxGetTopLevelParent(focus) != &dialog_)
            return;
        for (wxWindow* w = focus; w && w != &dialog_; w = w->GetParent()) {
            if (dynamic_cast<wxAnyButton*>(w) || textUsesEnter(*w, dialog_) ||
                dynamic_cast<wxTreeCtrl*>(w) || dynamic_cast<wxGrid*>(w))
                return;
            // A tree-list's rows are chosen with the arrows and confirmed
            // with Enter, as a list's are; its branches open with the
            // arrows, + and -. Only a row that reacts to being activated
            // keeps Enter.
            if (auto* tree = dynamic_cast<TreeListCtrl*>(w)) {
                if (tree->GetMainWindow() && tree->GetMainWindow()->ActivateCurrent()) {
                    event.Skip(false);
                    return;
                }
                break;
            }
            if (auto* list = dynamic_cast<wxListCtrl*>(w)) {
                if (activateFocusedRow(*list)) {
                    event.Skip(false);
                    return;
                }
                break;
            }
        }
        auto* button = dynamic_cast<wxButton*>(dialog_.GetDefaultItem());
        // The key is the dialog's now, even when its button cannot take it.
        event.Skip(false);
        if (!button || !button->IsEnabled() || !button->IsShownOnScreen())
            return;
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    wxDialog& dialog_;
};

class EnterPressesDefault : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override
    {
        if (!dialog->GetDefaultItem())
            if (wxButton* button = affirmativeButton(*dialog))
                button->SetDefault();
        dialog->PushEventHandler(new EnterKey(*dialog));
        return wxID_NONE;
    }

    void Exit(wxDialog* dialog) override
    {
        // Only the handler pushed above is taken off, wherever it is in the
        // chain: a dialog's own pushed handlers stay.
        for (wxEvtHandler* handler = dialog->GetEventHandler(); handler && handler != dialog;
             handler = handler->GetNextHandler())
            if (dynamic_cast<EnterKey*>(handler)) {
                dialog->RemoveEventHandler(handler);
                delete handler;
                return;
            }
    }
};

}  // namespace

wxButton* affirmativeButton(wxDialog& dialog)
{
    if (wxButton* button = affirmativeIn(dialog.GetSizer()))
        return button;
    return dynamic_cast<wxButton*>(dialog.FindWindow(dialog.GetAffirmativeId()));
}

void installEnterPressesDefault()
{
    static EnterPressesDefault hook;
    static const bool registered = (hook.Register(), true);
    (void)registered;
    // Lives as long as the program; the filter list keeps no ownership.
    static PressOverTyping* const presses = [] {
        auto* filter = new PressOverTyping;
        wxEvtHandler::AddFilter(filter);
        return filter;
    }();
    (void)presses;
}
