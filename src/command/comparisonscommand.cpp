#include "command/comparisonscommand.h"

#include <algorithm>

#include <wx/intl.h>

#include "base/notifier.h"
#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "model/storepoint.h"

namespace {

// Rescheduling the compared storepoints, re-organising, and refreshing the
// table, the panels and the chart windows.
constexpr int kComparisonsChanged = UpdateMask::RescheduleAll | UpdateMask::RowsChanged;

}  // namespace

ComparisonsCommand::ComparisonsCommand(CommandView* view, const LayoutData::Comparisons& after)
    : wxCommand(true, "Compare Storepoints"), view_(view), layout_(view), after_(after)
{
    if (const std::shared_ptr<LayoutData> layout = view ? view->shownLayout() : nullptr) {
        before_ = layout->comparisons();
        beforeStyles_ = layout->bars().styles();
        shown_ = layout->getStorepoint();
    }
}

bool ComparisonsCommand::Do()
{
    return apply(after_, afterStyles_);
}

bool ComparisonsCommand::Undo()
{
    return apply(before_, beforeStyles_);
}

bool ComparisonsCommand::apply(const LayoutData::Comparisons& list, Styles& styles)
{
    LayoutData* layout = layout_.layout();
    if (!layout)
        return false;
    const std::vector<std::shared_ptr<Storepoint>> held =
        view_ ? view_->projectStorepoints() : std::vector<std::shared_ptr<Storepoint>>();
    // The project's own object for a storepoint of the lists: itself, or
    // the exact copy (of the same identity) that an update given up puts
    // in its place.
    const auto inProject = [&held](const std::shared_ptr<Storepoint>& wanted) {
        std::shared_ptr<Storepoint> found;
        for (const auto& storepoint : held)
            if (wanted && (storepoint == wanted ||
                           (!found && storepoint->identifier == wanted->identifier)))
                found = storepoint;
        return found;
    };
    // Both lists hold the comparison of the storepoint the layout showed;
    // once it shows another, neither list fits it.
    if (layout->getStorepoint() != inProject(shown_)) {
        qrv::showMessage(_("The layout shows another storepoint now than when its comparisons "
                           "were changed. Nothing was changed."),
                         _("Comparisons"), wxOK | wxICON_EXCLAMATION);
        return false;
    }
    LayoutData::Comparisons kept;
    for (Comparison entry : list)
        if ((entry.storepoint = inProject(entry.storepoint)))
            kept.push_back(entry);
    layout->setComparisons(kept, nullptr);
    if (styles.empty() || kept.size() != list.size()) {
        layout->syncComparisonBars();
        if (kept.size() == list.size())
            styles = layout->bars().styles();
    } else {
        layout->bars().replaceStyles(styles);
    }
    layout->setModified(true);
    announceChange(view_, kComparisonsChanged);
    return true;
}
