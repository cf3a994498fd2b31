// What the view does for the commands it issues and for its panes: the
// identifier step, the status bar's progress panel, refreshing the code
// controls, and handing a table cell to the activity editor.
#include <map>
#include <vector>

#include <wx/window.h>

#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "view/activityeditorpane.h"
#include "view/projectview.h"

uint32_t ProjectView::idIncrement() const
{
    const std::shared_ptr<Storepoint> storepoint = shownStorepoint();
    return storepoint ? storepoint->idIncrement() : 10;
}

namespace {

// The shown schedule's code names in its order, and each code's values.
void collectCodes(const ActivityManager* schedule, std::vector<wxString>& codes,
                  std::map<wxString, std::vector<wxString>>& values)
{
    if (!schedule)
        return;
    ActivityManager::CodeValueLists lists;
    schedule->listActivityCodes(codes, lists);
    for (const wxString& code : codes) {
        const auto list = lists.find(code);
        values[code] = list != lists.end() ? list->second : std::vector<wxString>();
    }
}

}  // namespace

void ProjectView::fillCodeSelector(bool rebuild)
{
    const auto selector = paneWindows_.find("acs");
    CodeSelectorPane* strip =
        codeSelectorPane(selector != paneWindows_.end() ? selector->second : nullptr);
    if (!strip)
        return;
    std::vector<wxString> codes;
    std::map<wxString, std::vector<wxString>> values;
    collectCodes(activityManager(), codes, values);
    if (rebuild)
        strip->clearRows();
    strip->setCodes(codes, values);
    // The strip's pane is as high as its boxes (or its "No codes").
    fitContentPanes();
}

void ProjectView::refreshActivityCodes(bool rebuildSelector)
{
    std::vector<wxString> codes;
    std::map<wxString, std::vector<wxString>> values;
    collectCodes(activityManager(), codes, values);
    if (ActivityEditorPane* editor = activityEditorPane(editor_))
        editor->setActivityCodes(codes);
    if (editor_)
        editor_->Enable();
    fillCodeSelector(rebuildSelector);
    refreshPanels();
    // The table's code columns and group headings show the new codes.
    if (tableWindow_)
        tableWindow_->Refresh(false);
    if (headerWindow_)
        headerWindow_->Refresh(false);
}

void ProjectView::followShownSchedule()
{
    // Only once the windows exist; OnCreate fills them itself.
    if (!frame_ || paneWindows_.empty())
        return;
    refreshActivityCodes(true);
}

void ProjectView::editFocusedCell(const FocusedField& field, wxKeyEvent* key)
{
    ActivityEditorPane* editor = activityEditorPane(editor_);
    if (!editor)
        return;
    // The cell is edited in the editor's field: a hidden editor is shown
    // first, so that no edit is made where the user cannot see it.
    if (dockManager_ && !isPaneShown("ae"))
        togglePane("ae");
    editor->startEditing(field, key);
}
