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

// Closes the in-place editors open in `window` (over a cell of a list, a
// tree-list or a grid) as Enter does when `end`, so that their rows take
// what was typed; whether one was open.
bool inPlaceEdits(wxWindow& window, bool end)
{
    bool open = false;
    if (auto* list = dynamic_cast<wxListCtrl*>(&window)) {
        open = list->GetEditControl() != nullptr;
        if (open && end)
            list->EndEditLabel(false);
    } else if (auto* tree = dynamic_cast<TreeListCtrl*>(&window)) {
        const wxTextCtrl* editor = tree->GetMainWindow()->GetEditControl();
        open = editor && editor->IsShown();
        if (open && end)
            tree->EndEditLabel(false);
    } else if (auto* grid = dynamic_cast<wxGrid*>(&window)) {
        open = grid->IsCellEditControlEnabled();
        if (open && end)
            grid->DisableCellEditControl();
    }
    for (wxWindow* child : window.GetChildren())
        if (!child->IsTopLevel())
            open = inPlaceEdits(*child, end) || open;
    return open;
}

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
    }

private:
    // A button acts on what the rows hold: a name typed into a row and not
    // confirmed is the row's first, as a click on the button makes it (the
    // click takes the keys from the row). Pressed by its letter the button
    // leaves the keys in the row: the row takes the name, and the button is
    // pressed again once the dialog has heard of it, unless the dialog
    // refused it (told why, and its editor open again for mending). Cancel
    // drops the typing with everything else.
    void onButton(wxCommandEvent& event)
    {
        auto* button = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (event.GetId() == wxID_CANCEL || !button || !inPlaceEdits(dialog_, true)) {
            event.Skip();
            return;
        }
        const wxWeakRef<wxDialog> dialog(&dialog_);
        const wxWeakRef<wxWindow> pressed(button);
        const int id = event.GetId();
        // Twice: the dialog's answer to the name may itself be queued (an
        // editor opened again for a name refused).
        dialog_.CallAfter([dialog, pressed, id] {
            if (dialog)
                dialog->CallAfter([dialog, pressed, id] {
                    if (!dialog || !pressed || !dialog->IsModal() || inPlaceEdits(*dialog, false))
                        return;
                    wxCommandEvent again(wxEVT_BUTTON, id);
                    again.SetEventObject(pressed.get());
                    pressed->GetEventHandler()->ProcessEvent(again);
                });
        });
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
}
