/*
 * Records what the controls below a window show and later sets a single control back to it. take()
 * walks the window tree and files one Shown per supported control in shown_, keyed by the
 * control's address. putBack() looks its control up there, finds its kind by the same chain of
 * casts, and reads the fields that take() filled for that kind. The two chains therefore have to
 * agree, in their order as well as in what each field means. A control without an entry can at
 * best have its last change reversed.
 */
#include "widgets/controlstate.h"

#include <algorithm>

#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/tglbtn.h>

namespace {

// Returns a finished copy of the selected rows, so a caller can change the selection while going
// through them. The search starts at -1, before the first row, and ends when -1 comes back.
std::vector<long> chosenRows(const wxListCtrl& list)
{
    std::vector<long> rows;
    for (long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    return rows;
}

}  // namespace

// Records the descendants of the window, not the window itself.
void ControlStates::take(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren()) {
        // A dialog can be a child of the window too; it is passed over with all it contains.
        if (child->IsTopLevel())
            continue;
        Shown shown;
        bool kept = true;
        // Derived kinds have to be tested before their bases: wxCheckListBox is a wxListBox, and
        // in the GTK port wxComboBox is a wxChoice. In the other order the ticks or the typed text
        // would be lost.
        if (auto* box = dynamic_cast<wxCheckBox*>(child)) {
            shown.value = box->Get3StateValue();
        } else if (auto* radio = dynamic_cast<wxRadioButton*>(child)) {
            shown.value = radio->GetValue();
        } else if (auto* toggle = dynamic_cast<wxToggleButton*>(child)) {
            shown.value = toggle->GetValue();
        } else if (auto* radios = dynamic_cast<wxRadioBox*>(child)) {
            shown.value = radios->GetSelection();
        } else if (auto* checks = dynamic_cast<wxCheckListBox*>(child)) {
            // Here the value is the highlighted item and the rows are the ticked ones; for a plain
            // list box the rows are the selected items.
            shown.value = checks->GetSelection();
            for (unsigned i = 0; i < checks->GetCount(); ++i)
                if (checks->IsChecked(i))
                    shown.rows.push_back(long(i));
        } else if (auto* listBox = dynamic_cast<wxListBox*>(child)) {
            wxArrayInt chosen;
            listBox->GetSelections(chosen);
            for (int row : chosen)
                shown.rows.push_back(row);
        } else if (auto* combo = dynamic_cast<wxComboBox*>(child)) {
            // Both are needed: text typed by hand may match no item, and then the index is
            // wxNOT_FOUND.
            shown.value = combo->GetSelection();
            shown.text = combo->GetValue();
        } else if (auto* choice = dynamic_cast<wxChoice*>(child)) {
            shown.value = choice->GetSelection();
        } else if (auto* slider = dynamic_cast<wxSlider*>(child)) {
            shown.value = slider->GetValue();
        } else if (auto* list = dynamic_cast<wxListCtrl*>(child)) {
            // The value is the row with the focus, or -1 for none, and the rows are the selected
            // ones. The check flags of a CheckedListCtrl are not part of this.
            shown.value = int(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
            shown.rows = chosenRows(*list);
        } else if (auto* month = dynamic_cast<wxCalendarCtrlBase*>(child)) {
            shown.day = month->GetDate();
        } else {
            kept = false;
        }
        // An earlier entry for the same control is overwritten, so the latest take() counts.
        if (kept)
            shown_[child] = shown;
        // Goes down whether or not the child was recorded, since panels and other containers keep
        // no state but hold controls that do.
        take(*child);
    }
}

// The change is read only for a check list box that has no entry, and may be null otherwise.
void ControlStates::putBack(wxWindow& control, const wxCommandEvent* change) const
{
    const auto found = shown_.find(&control);
    if (found == shown_.end()) {
        // With only two states, the value before the change is the opposite of the present one. A
        // three-state box is left out because its earlier state cannot be told. This works once
        // per reported change: a second call would flip it again.
        if (auto* box = dynamic_cast<wxCheckBox*>(&control); box && !box->Is3State())
            box->SetValue(!box->GetValue());
        else if (auto* toggle = dynamic_cast<wxToggleButton*>(&control))
            toggle->SetValue(!toggle->GetValue());
        else if (auto* checks = dynamic_cast<wxCheckListBox*>(&control); checks && change) {
            // The event's integer is the row whose tick changed; it is checked against the present
            // number of items.
            const int row = change->GetInt();
            if (row >= 0 && unsigned(row) < checks->GetCount())
                checks->Check(unsigned(row), !checks->IsChecked(unsigned(row)));
        }
        return;
    }
    const Shown& shown = found->second;
    // Turns down both wxNOT_FOUND and an item that has gone since: with 3 items, -1 and 4 both
    // fail.
    const auto within = [](int row, unsigned count) { return row >= 0 && unsigned(row) < count; };
    if (auto* box = dynamic_cast<wxCheckBox*>(&control)) {
        box->Set3StateValue(wxCheckBoxState(shown.value));
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(&control)) {
        // The toolkit takes the choice from the button chosen before: it is
        // the one of the same parent that was chosen then.
        if (shown.value)
            return;
        // Radio buttons of several groups may share the parent. The chosen one of each group is
        // set again, which changes nothing in a group the user did not touch.
        for (wxWindow* sibling : control.GetParent()->GetChildren()) {
            const auto was = shown_.find(sibling);
            // A sibling of another kind, such as a slider at 5, also has a value that is not zero,
            // hence the cast before it is used.
            if (was != shown_.end() && was->second.value)
                if (auto* chosen = dynamic_cast<wxRadioButton*>(sibling))
                    chosen->SetValue(true);
        }
    } else if (auto* toggle = dynamic_cast<wxToggleButton*>(&control)) {
        toggle->SetValue(shown.value != 0);
    } else if (auto* radios = dynamic_cast<wxRadioBox*>(&control)) {
        if (within(shown.value, radios->GetCount()))
            radios->SetSelection(shown.value);
    } else if (auto* checks = dynamic_cast<wxCheckListBox*>(&control)) {
        // Goes over the items there are now, ticking or clearing each: with recorded rows 0 and 2
        // of four items, 1 and 3 are cleared.
        for (unsigned i = 0; i < checks->GetCount(); ++i)
            checks->Check(
                i, std::find(shown.rows.begin(), shown.rows.end(), long(i)) != shown.rows.end());
        if (within(shown.value, checks->GetCount()))
            checks->SetSelection(shown.value);
    } else if (auto* listBox = dynamic_cast<wxListBox*>(&control)) {
        // Cleared first, because in a list with multiple selection SetSelection() adds to what is
        // already chosen.
        listBox->SetSelection(wxNOT_FOUND);
        for (long row : shown.rows)
            if (within(int(row), listBox->GetCount()))
                listBox->SetSelection(int(row));
    } else if (auto* combo = dynamic_cast<wxComboBox*>(&control)) {
        if (within(shown.value, combo->GetCount()))
            combo->SetSelection(shown.value);
        // Comes after the selection, which writes the item's label into the field and would
        // replace text the user had typed. ChangeValue() sends no text event, where SetValue()
        // would.
        combo->ChangeValue(shown.text);
    } else if (auto* choice = dynamic_cast<wxChoice*>(&control)) {
        // A choice that showed nothing, or whose item has gone, is set to show nothing.
        choice->SetSelection(within(shown.value, choice->GetCount()) ? shown.value : wxNOT_FOUND);
    } else if (auto* slider = dynamic_cast<wxSlider*>(&control)) {
        slider->SetValue(shown.value);
    } else if (auto* list = dynamic_cast<wxListCtrl*>(&control)) {
        const long count = list->GetItemCount();
        // A recorded row past the end counts as none: row 7 in a list of 5 gives -1.
        const long current = shown.value < count ? shown.value : -1;
        // A list that had no current row gets none: the press that made one
        // was not the user's to keep, and the keys would start from it.
        const auto noCurrentRow = [list] {
            const long now = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
            if (now >= 0)
                list->SetItemState(now, 0, wxLIST_STATE_FOCUSED);
        };
        if (list->HasFlag(wxLC_SINGLE_SEL)) {
            // The list lets go of a chosen row only while it is the current
            // one; the row chosen before is chosen again as the current.
            for (long row : chosenRows(*list)) {
                // The focus goes to the row first, since the selection can be taken only from the
                // current row.
                list->SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
                list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
            }
            // The selected row, if it still exists, also becomes the current one; the separately
            // recorded focus row is used only when there is no such selection.
            if (!shown.rows.empty() && shown.rows.front() < count)
                list->SetItemState(shown.rows.front(), wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                   wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            else if (current >= 0)
                list->SetItemState(current, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
            else
                noCurrentRow();
            return;
        }
        // With multiple selection the rows are independent: all are cleared, the recorded ones
        // that still exist are selected, and the focus is set last.
        for (long row : chosenRows(*list))
            list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        for (long row : shown.rows)
            if (row < count)
                list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        if (current >= 0)
            list->SetItemState(current, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        else
            noCurrentRow();
    } else if (auto* month = dynamic_cast<wxCalendarCtrlBase*>(&control)) {
        // A default wxDateTime is invalid, so a month view recorded without a date is left as it
        // is.
        if (shown.day.IsValid())
            month->SetDate(shown.day);
    }
}
