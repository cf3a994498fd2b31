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

void ProjectView::refreshActivityCodes(bool rebuildSelector)
{
    std::vector<wxString> codes;
    std::map<wxString, std::vector<wxString>> values;
    if (const ActivityManager* schedule = activityManager()) {
        ActivityManager::CodeValueLists lists;
        schedule->listActivityCodes(codes, lists);
        for (const wxString& code : codes) {
            const auto list = lists.find(code);
            values[code] = list != lists.end() ? list->second : std::vector<wxString>();
        }
    }
    if (ActivityEditorPane* editor = activityEditorPane(editor_))
        editor->setActivityCodes(codes);
    if (editor_)
        editor_->Enable();
    const auto selector = paneWindows_.find("acs");
    if (CodeSelectorPane* codes_ =
            codeSelectorPane(selector != paneWindows_.end() ? selector->second : nullptr)) {
        if (rebuildSelector)
            codes_->clearRows();
        codes_->setCodes(codes, values);
    }
    refreshPanels();
    // The table's code columns and group headings show the new codes.
    if (tableWindow_)
        tableWindow_->Refresh(false);
    if (headerWindow_)
        headerWindow_->Refresh(false);
}

void ProjectView::editFocusedCell(const FocusedField& field, wxKeyEvent* key)
{
    if (ActivityEditorPane* editor = activityEditorPane(editor_))
        editor->startEditing(field, key);
}
