// The Schedule menu's progress-update cycle: the menu's two states, End
// Update, and Cancel Update, which undoes the update's commands (or, with
// none in the history, is a step of its own). Begin
// Update and Update on Schedule open their dialogs through the shell's
// hooks (projectviewcommands.cpp).
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/menu.h>

#include "command/updatecommands.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

void ProjectView::setUpdateMenuState(bool updating)
{
    if (!scheduleMenu_)
        return;
    // An item whose dialog the program does not have stays disabled.
    auto enable = [this](int id, bool on) {
        if (scheduleMenu_->FindItem(id))
            scheduleMenu_->Enable(id, on && servesCommand(id));
    };
    enable(viewcmd::BeginUpdate, !updating);
    enable(viewcmd::EndUpdate, updating);
    enable(viewcmd::CancelUpdate, updating);
    enable(viewcmd::UpdateOnSchedule, !updating);
}

void ProjectView::onEndUpdate(wxCommandEvent&)
{
    wxCommandProcessor* processor = GetDocument() ? GetDocument()->GetCommandProcessor() : nullptr;
    if (processor && isUpdating())
        processor->Submit(new EndUpdateCommand(this));
}

std::size_t ProjectView::commandsSinceBeginUpdate() const
{
    wxCommandProcessor* processor = GetDocument() ? GetDocument()->GetCommandProcessor() : nullptr;
    if (!processor)
        return 0;
    const wxCommand* current = processor->GetCurrentCommand();
    if (!current)
        return 0;
    // Only the commands that are done count: those after the current one
    // have been undone already, and undoing as many again would reach back
    // before the update.
    std::size_t since = 0;
    bool found = false;
    for (wxList::compatibility_iterator node = processor->GetCommands().GetFirst(); node;
         node = node->GetNext()) {
        const auto* command = static_cast<const wxCommand*>(node->GetData());
        if (command->GetName() == kBeginUpdateCommandName) {
            since = 0;
            found = true;
        }
        ++since;
        if (command == current)
            break;
    }
    return found ? since : 0;
}

void ProjectView::onCancelUpdate(wxCommandEvent&)
{
    if (!isUpdating())
        return;
    wxCommandProcessor* processor = GetDocument() ? GetDocument()->GetCommandProcessor() : nullptr;
    const std::size_t count = commandsSinceBeginUpdate();
    if (processor && count > 0) {
        for (std::size_t i = 0; i < count; ++i)
            processor->Undo();
        return;
    }
    // No Begin Update in the history (the project was opened while being
    // updated): update mode ends by a step of its own, which puts back the
    // kept copy and can itself be undone.
    if (processor)
        processor->Submit(new CancelUpdateCommand(this));
}
