/*
 * Keeps a checked and an enabled flag for each list row in states_, parallel to the rows, and
 * shows them as the row's small image and background. Records are split on the way in: the two
 * extra bits go to states_, the native bits to the base list, and reads join them again. Checking
 * and enabling, singly or in bulk, run through SetItemState() into SetItem(), which stores the
 * flags and updates the row's look. A mouse press takes the same path and then queues an event.
 * Create() has to come before work on rows, because it makes the window and its images.
 */
#include "widgets/checkedlistctrl.h"

#include <algorithm>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/renderer.h>

#include "widgets/leavingfields.h"
#include "widgets/listkeys.h"

wxDEFINE_EVENT(EVT_CHECKEDLIST_ITEM_CHECKED, wxListEvent);
wxDEFINE_EVENT(EVT_CHECKEDLIST_ITEM_UNCHECKED, wxListEvent);

wxIMPLEMENT_DYNAMIC_CLASS(CheckedListCtrl, wxListCtrl);

namespace {

// The bits cut out of a record before the base class gets it: 0x10000 | 0x100000 = 0x110000.
constexpr int kExtraBits = CHECKEDLIST_STATE_CHECKED | CHECKEDLIST_STATE_ENABLED;
constexpr int kNewRowState = CHECKEDLIST_STATE_ENABLED;
// Width and height in pixels, shared by the image list and the bitmaps drawn for it.
constexpr int kImageSize = 16;

}  // namespace

// The dynamic class macro needs a default constructor. An object made this way is no window until
// Create() has run.
CheckedListCtrl::CheckedListCtrl() : images_(kImageSize, kImageSize, true)
{
}

CheckedListCtrl::CheckedListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style, const wxValidator& validator,
                                 const wxString& name)
    : images_(kImageSize, kImageSize, true)
{
    // Runs in the body, after images_ has been built, because Create() hands the list a pointer to
    // it.
    Create(parent, id, pos, size, style, validator, name);
}

bool CheckedListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style, const wxValidator& validator,
                             const wxString& name)
{
    // The window has to exist first: the steps below read its background colour and draw for it.
    // On failure no images are added.
    if (!wxListCtrl::Create(parent, id, pos, size, style, validator, name))
        return false;
    // SetImageList() leaves the ownership with this object, which is why the images are a member.
    SetImageList(&images_, wxIMAGE_LIST_SMALL);

    // The four check boxes as the platform draws them, on the list's background.
    const int flags[] = {0, wxCONTROL_CHECKED, wxCONTROL_DISABLED,
                         wxCONTROL_CHECKED | wxCONTROL_DISABLED};
    // The order has to match CheckImage, since a bitmap's place in the list is its index: the
    // fourth, checked and disabled, becomes 3.
    for (const int flag : flags) {
        wxBitmap bitmap(kImageSize, kImageSize);
        {
            // The DC has a block of its own so that it lets go of the bitmap before the image list
            // reads it.
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(GetBackgroundColour()));
            dc.Clear();
            wxRendererNative::Get().DrawCheckBox(this, dc, wxRect(0, 0, kImageSize, kImageSize),
                                                 flag);
        }
        images_.Add(bitmap);
    }

    // The generic list hands its mouse events to the control first.
    Bind(wxEVT_LEFT_DOWN, &CheckedListCtrl::OnMouseEvent, this);
    // A press ticks a row's box at once, which no choice of a row put back
    // would undo: in a dialog with text refused, it is held.
    holdPressesOn(*this);
    keepCurrentRow(*this);
    return true;
}

// ---------------------------------------------------------------------------
// Extra state

int CheckedListCtrl::GetCheckImageIndex(int extraState)
{
    // For example, 0x110000 (checked and enabled) gives image 1, and 0x10000 alone gives image 3.
    const bool checked = extraState & CHECKEDLIST_STATE_CHECKED;
    const bool enabled = extraState & CHECKEDLIST_STATE_ENABLED;
    if (enabled)
        return checked ? Checked : Unchecked;
    return checked ? CheckedDisabled : UncheckedDisabled;
}

// Unlike the check image, which follows the row's flags alone, the colour also depends on whether
// the whole control is enabled at the time of the call.
wxColour CheckedListCtrl::GetRowBackground(int extraState) const
{
    if ((extraState & CHECKEDLIST_STATE_ENABLED) && IsEnabled())
        return *wxWHITE;
    return wxColour(212, 208, 200);
}

// Returns the extra bits that are both set and named by the mask, and clears both from the
// record's state. With state 0x110000 and mask 0x10000 it returns 0x10000. The mask itself is left
// as it was: callers still need it to know which bits were named, and strip it themselves.
int CheckedListCtrl::SplitExtraState(wxListItem& info)
{
    const int extra = info.m_state & info.m_stateMask & kExtraBits;
    info.m_state &= ~kExtraBits;
    return extra;
}

// An index without a stored flag reads as a new row, so a row that does not exist counts as
// enabled and unchecked. Callers that care have to check the index themselves.
int CheckedListCtrl::StoredState(long index) const
{
    if (index < 0 || size_t(index) >= states_.size())
        return kNewRowState;
    return states_[index];
}

// ---------------------------------------------------------------------------
// Rows

long CheckedListCtrl::InsertItem(long index, const wxString& label)
{
    wxListItem info;
    info.SetId(index);
    info.SetText(label);
    return InsertItem(info);
}

// The caller's record is changed on the way: it loses its extra bits and gains the check image and
// the background.
long CheckedListCtrl::InsertItem(wxListItem& info)
{
    const long stateMask = info.m_stateMask;
    const int named = SplitExtraState(info);
    const bool hasState = (info.m_mask & wxLIST_MASK_STATE) != 0;
    // The record's own flags count when its mask names the enabled bit. State 0x10000 under mask
    // 0x110000 makes a checked, disabled row with image 3.
    const int extra = !hasState || !(stateMask & CHECKEDLIST_STATE_ENABLED) ? kNewRowState : named;
    info.m_stateMask &= ~kExtraBits;

    info.m_mask |= wxLIST_MASK_IMAGE;
    info.m_image = GetCheckImageIndex(extra);
    info.SetBackgroundColour(GetRowBackground(extra));

    // Keep the flags parallel to the rows.
    const long inserted = wxListCtrl::InsertItem(info);
    // The flags go in at the position the list reports, not the one asked for, and push those of
    // later rows up by one. A failed insertion returns a negative index and adds no flags.
    if (inserted >= 0)
        states_.insert(states_.begin() + std::min<long>(inserted, long(states_.size())), extra);
    return inserted;
}

bool CheckedListCtrl::SetItem(long index, int column, const wxString& label, int)
{
    wxListItem info;
    info.SetId(index);
    info.SetColumn(column);
    info.SetText(label);
    return SetItem(info);
}

// Both setters of row state end here, so the flags, image and background change together. Like
// InsertItem(), it alters the caller's record.
bool CheckedListCtrl::SetItem(wxListItem& info)
{
    const long index = info.m_itemId;
    if (index < 0 || index >= GetItemCount())
        return false;
    // Saved before the extra bits are stripped, because the merge below needs to know which of
    // them the caller named.
    const long stateMask = info.m_stateMask;
    const int named = SplitExtraState(info);
    info.m_stateMask &= ~kExtraBits;
    const bool hasState = (info.m_mask & wxLIST_MASK_STATE) != 0;

    // The check image cannot be changed from outside. The generic list takes
    // a record's state as its own mask, so native state bits go through
    // SetItemState with the record's real mask.
    info.m_mask &= ~(wxLIST_MASK_IMAGE | wxLIST_MASK_STATE);
    const long nativeState = info.m_state;
    const long nativeMask = info.m_stateMask;
    // A record the list refuses stops here, before the flags or the row's look have changed.
    if (!wxListCtrl::SetItem(info))
        return false;
    if (!hasState)
        return true;

    // The row's look follows its new extra state; the row keeps its text
    // colour and font, its background is the state's.
    const int extra = named | (StoredState(index) & ~stateMask & kExtraBits);
    if (size_t(index) < states_.size())
        states_[index] = extra;
    wxListItem row;
    row.SetId(index);
    row.SetColumn(0);
    row.SetMask(wxLIST_MASK_IMAGE);
    row.SetImage(GetCheckImageIndex(extra));
    row.SetTextColour(GetItemTextColour(index));
    row.SetFont(GetItemFont(index));
    row.SetBackgroundColour(GetRowBackground(extra));
    wxListCtrl::SetItem(row);
    // A pure check or enable change has no native bits left and leaves selection and focus alone.
    // The base's setter is named in full, since this class's own would come back into SetItem().
    if (nativeMask)
        wxListCtrl::SetItemState(index, nativeState, nativeMask);
    return true;
}

// The base is asked for native bits only; the stored flags are merged in afterwards, limited to
// those the caller's mask named.
bool CheckedListCtrl::GetItem(wxListItem& info) const
{
    const long wantedMask = info.m_stateMask;
    info.m_stateMask &= ~kExtraBits;
    if (!wxListCtrl::GetItem(info))
        return false;
    if ((info.m_mask & wxLIST_MASK_STATE) && (wantedMask & kExtraBits)) {
        const int extraMask = wantedMask & kExtraBits;
        info.m_stateMask |= extraMask;
        info.m_state = (info.m_state & ~kExtraBits) | (StoredState(info.m_itemId) & extraMask);
    }
    return true;
}

// The failure value -1 has all its bits set, so test for it before testing a single flag.
int CheckedListCtrl::GetItemState(long index, long stateMask) const
{
    if (index < 0 || index >= GetItemCount())
        return -1;
    wxListItem info;
    info.SetId(index);
    info.SetMask(wxLIST_MASK_STATE);
    info.SetStateMask(stateMask);
    if (!GetItem(info))
        return -1;
    return info.m_state & stateMask;
}

// Wraps the change in a record, so native and extra bits can be set in one call and SetItem()
// sorts them out.
bool CheckedListCtrl::SetItemState(long index, long state, long stateMask)
{
    wxListItem info;
    info.SetId(index);
    info.SetMask(wxLIST_MASK_STATE);
    info.SetState(state);
    info.SetStateMask(stateMask);
    return SetItem(info);
}

bool CheckedListCtrl::DeleteItem(long index)
{
    if (index < 0 || index >= GetItemCount())
        return false;
    // Later flags move down by one, as the rows do: after row 1 is deleted, the old row 2 is found
    // at states_[1].
    if (size_t(index) < states_.size())
        states_.erase(states_.begin() + index);
    return wxListCtrl::DeleteItem(index);
}

bool CheckedListCtrl::DeleteAllItems()
{
    states_.clear();
    return wxListCtrl::DeleteAllItems();
}

// ---------------------------------------------------------------------------
// Checks and enabling

void CheckedListCtrl::Check(long index, bool checked)
{
    // The mask names the checked bit alone, so the enabled flag and the selection stay as they
    // are.
    SetItemState(index, checked ? CHECKEDLIST_STATE_CHECKED : 0, CHECKEDLIST_STATE_CHECKED);
}

void CheckedListCtrl::CheckAll(bool checked)
{
    // Disabled rows are included: being disabled stops the mouse, not this call.
    for (long i = 0; i < GetItemCount(); ++i)
        Check(i, checked);
}

bool CheckedListCtrl::IsChecked(long index) const
{
    return StoredState(index) & CHECKEDLIST_STATE_CHECKED;
}

void CheckedListCtrl::EnableItem(long index, bool enabled)
{
    SetItemState(index, enabled ? CHECKEDLIST_STATE_ENABLED : 0, CHECKEDLIST_STATE_ENABLED);
}

void CheckedListCtrl::EnableAll(bool enabled)
{
    for (long i = 0; i < GetItemCount(); ++i)
        EnableItem(i, enabled);
}

bool CheckedListCtrl::IsItemEnabled(long index) const
{
    return StoredState(index) & CHECKEDLIST_STATE_ENABLED;
}

int CheckedListCtrl::GetCheckedItemCount() const
{
    // Counts checked rows whether or not they are enabled.
    return int(std::count_if(states_.begin(), states_.end(),
                             [](int s) { return (s & CHECKEDLIST_STATE_CHECKED) != 0; }));
}

// ---------------------------------------------------------------------------
// Mouse

void CheckedListCtrl::OnMouseEvent(wxMouseEvent& event)
{
    // The press goes on to the list in any case: it also selects the row.
    event.Skip();
    if (!event.LeftDown())
        return;
    int flags = 0;
    const long index = HitTest(event.GetPosition(), flags);
    // The negative index has to be tested too: IsItemEnabled() answers true for a row that does
    // not exist.
    if (index < 0 || !IsItemEnabled(index))
        return;
    const int where = HasFlag(CHECKEDLIST_CHECK_ANYWHERE)
                          ? wxLIST_HITTEST_ONITEMICON | wxLIST_HITTEST_ONITEMLABEL |
                                wxLIST_HITTEST_ONITEMSTATEICON
                          : wxLIST_HITTEST_ONITEMICON;
    if (!(flags & where))
        return;
    // Read before the change, since it decides both the new value and which event is sent.
    const bool wasChecked = IsChecked(index);
    Check(index, !wasChecked);
    wxListEvent toggled(wasChecked ? EVT_CHECKEDLIST_ITEM_UNCHECKED : EVT_CHECKEDLIST_ITEM_CHECKED,
                        GetId());
    toggled.SetEventObject(this);
    toggled.SetIndex(index);
    // The event is queued, not handled here, so its handler runs after this press has been dealt
    // with and finds the new check in place.
    wxPostEvent(GetEventHandler(), toggled);
}
