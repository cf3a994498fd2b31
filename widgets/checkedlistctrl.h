// CheckedListCtrl: a report-view list with a check box in front of every row.
//
// The check box is the row's small image. A press of the left mouse button
// on it (or, with CHECKEDLIST_CHECK_ANYWHERE, anywhere on the row) toggles
// the check of an enabled row and then posts EVT_CHECKEDLIST_ITEM_CHECKED or
// EVT_CHECKEDLIST_ITEM_UNCHECKED (a wxListEvent with the control's id and the
// row's index) to the control, from where it travels up to the dialog; the
// check is already in place when a handler sees the event. Check() and the
// other setters post nothing. There is no keyboard toggle.
//
// Each row keeps a checked and an enabled flag beside its native state,
// readable through GetItemState with the two CHECKEDLIST_STATE_ bits. A row's
// background follows them: white when it and the control are enabled, grey
// otherwise.
//
// The name has no "wx" prefix so it never passes for a toolkit class. Use the
// row operations below through a CheckedListCtrl (not through a wxListCtrl
// pointer): they keep the flags in step with the rows.
//
//     auto* list = new CheckedListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
//                                      wxLC_REPORT | wxLC_SINGLE_SEL);
//     list->InsertColumn(0, "Name");
//     const long row = list->InsertItem(list->GetItemCount(), "Baseline");
//     list->Check(row, true);
//     list->Bind(EVT_CHECKEDLIST_ITEM_CHECKED, &Dialog::onChecked, this);
#pragma once

#include <vector>

#include <wx/imaglist.h>
#include <wx/listctrl.h>

// Extra row state bits; the native control never sees them.
enum {
    CHECKEDLIST_STATE_CHECKED = 0x10000,
    CHECKEDLIST_STATE_ENABLED = 0x100000,
};

// Window style: a press anywhere on a row toggles it, not only on the box.
// (Shares its value with wxFULL_REPAINT_ON_RESIZE, harmless on a list.)
enum { CHECKEDLIST_CHECK_ANYWHERE = 0x10000 };

wxDECLARE_EVENT(EVT_CHECKEDLIST_ITEM_CHECKED, wxListEvent);
wxDECLARE_EVENT(EVT_CHECKEDLIST_ITEM_UNCHECKED, wxListEvent);

class CheckedListCtrl : public wxListCtrl {
public:
    // The images of the check box, in the order of the image list.
    enum CheckImage { Unchecked = 0, Checked = 1, UncheckedDisabled = 2, CheckedDisabled = 3 };

    CheckedListCtrl();
    CheckedListCtrl(wxWindow* parent, wxWindowID id = wxID_ANY,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxLC_REPORT, const wxValidator& validator = wxDefaultValidator,
                    const wxString& name = wxListCtrlNameStr);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLC_REPORT,
                const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxListCtrlNameStr);

    // A new row is enabled and unchecked unless the record's state says otherwise.
    long InsertItem(long index, const wxString& label);
    long InsertItem(wxListItem& info);
    // Column 0 always shows the check image; `imageId` is ignored.
    bool SetItem(long index, int column, const wxString& label, int imageId = -1);
    // Sets the extra bits the record's state mask names, with image and background.
    bool SetItem(wxListItem& info);
    bool GetItem(wxListItem& info) const;
    // The row's native and extra state masked by `stateMask`; -1 when the row
    // cannot be read.
    int GetItemState(long index, long stateMask) const;
    bool SetItemState(long index, long state, long stateMask);
    bool DeleteItem(long index);
    bool DeleteAllItems();

    void Check(long index, bool checked = true);
    void CheckAll(bool checked = true);
    bool IsChecked(long index) const;
    // Only enabled rows toggle with the mouse.
    void EnableItem(long index, bool enabled = true);
    void EnableAll(bool enabled = true);
    bool IsItemEnabled(long index) const;
    int GetCheckedItemCount() const;

    // The check image and background colour of an extra state.
    static int GetCheckImageIndex(int extraState);
    wxColour GetRowBackground(int extraState) const;

private:
    static int SplitExtraState(wxListItem& info);
    int StoredState(long index) const;
    void OnMouseEvent(wxMouseEvent& event);

    std::vector<int> states_;
    wxImageList images_;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CheckedListCtrl);
};
