// The view's activity selection: made over the schedule the active layout
// shows and replaced whenever the layout or its storepoint changes.
#include <algorithm>

#include <wx/menu.h>

#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "organize/organization.h"
#include "project/projectdata.h"
#include "view/activityeditorpane.h"
#include "view/listheaderwindow.h"
#include "view/projectview.h"
#include "view/timescalewindow.h"
#include "view/viewcommandids.h"

void ProjectView::resetSelection()
{
    // A command may keep the old selection; it no longer speaks for this
    // view's editor.
    if (selection_)
        selection_->setBeforeChange(nullptr);
    LayoutData* layout = activeLayout();
    Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
    selection_ = std::make_shared<ActivitySelection>(
        storepoint ? storepoint->getActivityManager() : std::shared_ptr<ActivityManager>());
    // Every change of the selection, whoever makes it, first applies what
    // the user typed into the activity editor (task notes included, which
    // are one of its fields) as one "Activity Change", and what was typed
    // into the code strip as an assignment to the activities still
    // selected: dropping it when the selection moves would lose text the
    // user typed without a word, and the strip applied later would give it
    // to the new selection. The presses that move the selection ask first
    // (ProjectView::keepTyping), so that typing the editor refuses keeps
    // the selection where it is.
    selection_->setBeforeChange([this] { applyTyping(*this); });
}

void ProjectView::clearSelection()
{
    const bool activities = selection_ && selection_->count() > 0;
    if (!activities && selectedLooseText_ == -1 && selectedLooseImage_ == -1)
        return;
    const bool looseText = selectedLooseText_ != -1;
    selectedLooseText_ = -1;
    selectedLooseImage_ = -1;
    if (editMenu_)
        editMenu_->Enable(viewcmd::Delete, false);
    if (selection_)
        selection_->clear();
    // The text editor lets go of the text (its edits become one change).
    if (looseText)
        syncLooseTextEditor();
    // The table, the chart and the panels all show the selection.
    updateViews(UpdateMask::SidePanels | UpdateMask::ViewWindows);
}

void ProjectView::connectLayoutSignals()
{
    ProjectData* data = project();
    if (!data)
        return;
    layoutChangedConnection_ = data->activeLayoutChanged.connect(
        [this](ProjectData::LayoutPtr) { onActiveLayoutChanged(); });
    if (LayoutData* layout = data->activeLayout()) {
        storepointChangedConnection_ = layout->connectStorepointChanged(
            [this](const LayoutData::StorepointPtr&) { onShownStorepointChanged(); });
    }
}

void ProjectView::onShownStorepointChanged()
{
    resetSelection();
    followShownSchedule();
}

void ProjectView::onActiveLayoutChanged()
{
    // Loose texts and images are the old layout's.
    selectedLooseText_ = -1;
    selectedLooseImage_ = -1;
    storepointChangedConnection_.disconnect();
    LayoutData* layout = activeLayout();
    if (layout) {
        storepointChangedConnection_ = layout->connectStorepointChanged(
            [this](const LayoutData::StorepointPtr&) { onShownStorepointChanged(); });
    }
    resetSelection();
    syncLooseTextEditor();
    followShownSchedule();
    // The timescale shows the new layout's tiers; the column headers stand
    // as high as it.
    if (timescale_ && layout) {
        timescale_->setTimescale(layout->timescale());
        if (header_)
            header_->SetMinSize(wxSize(-1, timescale_->relayout()));
    }
}
