/*
 * Offers the activities that can still be related to one given activity and builds a relationship
 * to each one ticked. The list shows plain text, and a map from that text leads back to the
 * activity when the ticks are read. Pressing Relate tests the ticked rows in list order and stops
 * at the first refusal; the dialog ends with OK only when none is refused. chooseRelatedActivities
 * then reads the ticks and the type from the closed but still living dialog, so the relationships
 * are made before it is destroyed.
 */
#include "dialogs/multirelatedlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "base/notifier.h"
#include "base/text.h"
#include "command/relationshiplegality.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "widgets/listkeys.h"

namespace {

// Radio items in the order the dialog shows them.
const Relationship::Type kItemTypes[] = {Relationship::FinishToStart, Relationship::FinishToFinish,
                                         Relationship::StartToStart, Relationship::StartToFinish};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(MultiRelateDlg, wxDialog);

wxBEGIN_EVENT_TABLE(MultiRelateDlg, wxDialog)
    EVT_BUTTON(wxID_OK, MultiRelateDlg::onRelate)
wxEND_EVENT_TABLE()

MultiRelateDlg::MultiRelateDlg() = default;

// The view and the activity are set before Create runs, because Create builds the controls and
// fills the list from both.
MultiRelateDlg::MultiRelateDlg(ProjectView* view, Activity* activity, bool addSuccessors,
                               Relationship::Type preselected, wxWindow* parent, wxWindowID id,
                               const wxString& caption, const wxPoint& pos, const wxSize& size,
                               long style)
    : view_(view), activity_(activity), addSuccessors_(addSuccessors)
{
    Create(parent, id, caption, pos, size, style);
    SetTitle(addSuccessors ? _("Add Successor") : _("Add Predecessor"));
    // The position in kItemTypes is the radio item: StartToStart, for example, selects item 2. A
    // type that is not in the table leaves item 0, set by createControls.
    for (int i = 0; i < 4; ++i)
        if (kItemTypes[i] == preselected)
            typeBox_->SetSelection(i);
}

bool MultiRelateDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                            const wxPoint& pos, const wxSize& size, long style)
{
    // Command events left unhandled by the dialog do not travel on to its parent.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    createControls();
    // Comes after createControls, since the smallest size is worked out from the finished sizer.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void MultiRelateDlg::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC,
                              _("Create relationships to the following checked activities")),
             0, wxALL, 5);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    top->Add(inner, 0, wxEXPAND | wxALL, 5);
    // These must stay in the order of kItemTypes, because the index of the selected item is all
    // that links a label to its type.
    const wxString labels[] = {_("Finish to Start"), _("Finish to Finish"), _("Start to Start"),
                               _("Start to Finish")};
    // Two rows filled column by column: FS over FF, SS over SF.
    typeBox_ = new wxRadioBox(this, ID_TYPE, _("Relate"), wxDefaultPosition, wxDefaultSize, 4,
                              labels, 2, wxRA_SPECIFY_ROWS);
    typeBox_->SetSelection(0);
    inner->Add(typeBox_, 0, wxEXPAND | wxALL, 5);
    activityList_ = new wxCheckListBox(this, ID_LIST, wxDefaultPosition, wxSize(-1, 175), 0,
                                       nullptr, wxLB_SINGLE);
    keepCurrentRow(*activityList_);
    inner->Add(activityList_, 0, wxEXPAND | wxALL, 5);
    top->AddStretchSpacer();
    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&Relate")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    // Comes last, as it appends to the list box made above.
    fillList();
}

void MultiRelateDlg::fillList()
{
    // A dialog without a view or an activity, as the default constructor leaves it, gets an empty
    // list.
    ActivityManager* manager = view_ ? view_->activityManager() : nullptr;
    if (!manager || !activity_)
        return;
    std::vector<const Activity*> all;
    manager->listActivities(all);
    std::sort(all.begin(), all.end(), [](const Activity* a, const Activity* b) {
        // Prefixes in byte order, then the numbers.
        const int order = qrv::toUtf8(a->getIdPrefix()).compare(qrv::toUtf8(b->getIdPrefix()));
        if (order != 0)
            return order < 0;
        // Comparing numbers puts A2 before A10, where comparing the whole text would put A10
        // first.
        return a->getIdNumber() < b->getIdNumber();
    });
    const bool hammock = activity_->getType() == Activity::Hammock;
    // Looks in both directions, so an activity that is already a predecessor is not offered as a
    // successor either. Both ends of each relationship are compared, which would also match the
    // dialog's own activity; the loop below drops that one first.
    auto related = [this](const Activity* other) {
        for (const auto* list : {&activity_->predecessors(), &activity_->successors()})
            for (const Relationship& r : *list)
                if (r.getPredecessor() == other || r.getSuccessor() == other)
                    return true;
        return false;
    };
    for (const Activity* candidate : all) {
        if (candidate == activity_)
            continue;
        // Two hammocks are not offered to each other.
        if (hammock && candidate->getType() == Activity::Hammock)
            continue;
        if (related(candidate))
            continue;
        const wxString description = candidate->getDescription();
        const wxString text =
            description.empty() ? candidate->getId() : candidate->getId() + " - " + description;
        activityList_->Append(text);
        // The text starts with the activity's id, which keeps the keys apart even when
        // descriptions are the same. The activity is looked up again by id because listActivities
        // hands out const pointers, while the map holds ones that can be changed.
        itemActivities_[text] = manager->findActivity(candidate->getId());
    }
}

// Falls back to FinishToStart when there is no radio box yet or no item is selected, so the table
// is indexed only with 0 to 3.
Relationship::Type MultiRelateDlg::getRelationshipType() const
{
    const int item = typeBox_ ? typeBox_->GetSelection() : wxNOT_FOUND;
    return item >= 0 && item < 4 ? kItemTypes[item] : Relationship::FinishToStart;
}

// Whatever `out` held is dropped, and the activities come in list order. A row whose text is not
// in the map is passed over.
void MultiRelateDlg::getCheckedActivities(std::vector<Activity*>& out) const
{
    out.clear();
    for (unsigned i = 0; i < activityList_->GetCount(); ++i) {
        if (!activityList_->IsChecked(i))
            continue;
        const auto found = itemActivities_.find(activityList_->GetString(i));
        if (found != itemActivities_.end())
            out.push_back(found->second);
    }
}

// The object built here stands alone, and making it changes neither activity's lists through this
// code. Both the test in refuse and the final result come from it, so what was tested is what the
// caller gets.
Relationship MultiRelateDlg::relationshipTo(Activity* other) const
{
    Relationship r =
        addSuccessors_ ? Relationship(activity_, other) : Relationship(other, activity_);
    r.setType(getRelationshipType());
    r.setLag(schedule::BaseSpan{0, schedule::Day});
    return r;
}

bool MultiRelateDlg::refuse(unsigned row, Activity* other)
{
    const Relationship r = relationshipTo(other);
    // The general rules are asked first. The search for a loop runs only when they raise no
    // objection and there is a manager to ask, and one message at most is shown.
    const auto refusal = relationshipRefusal(r, true);
    // Asked as the model stores it: a hammock predecessor turned round.
    const Relationship stored = storedForm(hammockReversed(r));
    const ActivityManager* manager = view_ ? view_->activityManager() : nullptr;
    const bool loop = !refusal && manager &&
                      manager->wouldCreateLoop(stored.getPredecessor(), stored.getSuccessor());
    if (!refusal && !loop)
        return false;
    // The row is made the current one and the keys go to the list, for
    // Space to untick it; the message box gives them back there.
    activityList_->SetSelection(int(row));
    activityList_->SetFocus();
    // The message and caption the create command would show.
    if (refusal)
        qrv::showMessage(*refusal, "Cannot Create Relationship", wxOK | wxICON_EXCLAMATION);
    else
        showRelateRefusal(ActivityManager::RelateLoop);
    return true;
}

// The default handling of OK does not run, as the event is not skipped; EndModal is the only way
// this handler closes the dialog. `any` tells a list without ticks from one whose ticks all
// passed.
void MultiRelateDlg::onRelate(wxCommandEvent&)
{
    bool any = false;
    for (unsigned i = 0; i < activityList_->GetCount(); ++i) {
        if (!activityList_->IsChecked(i))
            continue;
        any = true;
        // A relationship the command would refuse is refused here, while
        // the ticks are still there to mend.
        const auto found = itemActivities_.find(activityList_->GetString(i));
        if (found != itemActivities_.end() && refuse(i, found->second))
            return;
    }
    if (any) {
        EndModal(wxID_OK);
        return;
    }
    // The keys to the list to check one in; the box gives them back there.
    activityList_->SetFocus();
    qrv::showMessage(_("Please choose at least one successor"), _("No successor chosen"), wxOK);
}

bool chooseRelatedActivities(ProjectView& view, Activity& activity, bool addSuccessors,
                             Relationship::Type preselected, std::vector<Relationship>& out)
{
    // Cleared before the dialog opens, so after Cancel the caller finds an empty vector and not
    // its old contents.
    out.clear();
    MultiRelateDlg dialog(&view, &activity, addSuccessors, preselected, view.getFrameWindow(),
                          10000, _("Add"), wxDefaultPosition, wxSize(400, 300),
                          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    std::vector<Activity*> chosen;
    dialog.getCheckedActivities(chosen);
    // relationshipTo reads the radio box, so the dialog must still exist here; its window is
    // hidden by now, but its controls remain.
    for (Activity* other : chosen)
        out.push_back(dialog.relationshipTo(other));
    return true;
}
