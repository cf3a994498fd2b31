// What the user typed into the project window's fields and has not applied
// yet: whether there is any, applying it before a command, and dropping it.
#include <wx/intl.h>

#include "base/notifier.h"
#include "view/activityeditorpane.h"
#include "view/directvisualtextctrl.h"
#include "view/projectview.h"
#include "view/resourcepanes.h"
#include "view/viewpanes.h"

namespace {

LooseTextPane* looseTextEditorOf(const std::map<wxString, wxWindow*>& panes)
{
    const auto found = panes.find("loosetext");
    return found != panes.end() ? dynamic_cast<LooseTextPane*>(found->second) : nullptr;
}

}  // namespace

bool ProjectView::holdsTyping() const
{
    if (textEdit_ && textEdit_->IsModified())
        return true;
    // The Text Editor's typing is in the layout already, but no step of the
    // history yet: unsaved all the same.
    if (const LooseTextPane* texts = looseTextEditorOf(paneWindows_); texts && texts->holdsTyping())
        return true;
    return holdsPaneTyping(const_cast<ProjectView&>(*this));
}

bool ProjectView::keepTyping()
{
    return keepTyping(true);
}

bool ProjectView::keepTyping(bool keepNodeField)
{
    // The Text Editor puts typing into the layout at once but keeps it as
    // a step only when it moves on. Kept now, the typing is the last step:
    // Undo takes it back before anything done earlier, and an undo or redo
    // that changes the text can neither overwrite it nor have it submitted
    // afterwards on top of the redo list. The field open on a node likewise.
    // Each stops the command when it is not kept; the one that refuses has
    // told the user why, and nothing after it is tried, so the reason is
    // told once.
    if (LooseTextPane* texts = looseTextEditorOf(paneWindows_); texts && !texts->commitTyping())
        return false;
    if (textEdit_ && keepNodeField && !commitTextEdit())
        return false;
    return keepPaneTyping();
}

bool ProjectView::keepPaneTyping()
{
    // The editor's typing first, then the code strip's, then the resource
    // assignments': each is a step of its own, and Undo takes back one at
    // a time.
    if (applyTyping(*this))
        return true;
    const TypingRefusal refused = typingRefusal(*this);
    if (!refused.pane)
        return true;
    // Typing a pane refuses (an invalid value) stays as typed, marked for
    // the user to mend; the user is told why, next to the field, and the
    // command waits. Its menu mark, moved by the toolkit already, goes
    // back.
    restoreMenuMarks();
    if (dockManager_ && !isPaneShown(refused.pane))
        togglePane(refused.pane);
    // The keys are in the refused field while the reason is up, and the
    // field, told once, does not tell it again as they leave for the
    // message.
    focusRefusedTyping(*this);
    if (!refused.reason.empty())
        qrv::showMessage(refused.reason + "\n\n" + refused.remedy, refused.caption,
                         wxOK | wxICON_INFORMATION | wxCENTRE);
    focusRefusedTyping(*this);
    return false;
}

void ProjectView::dropTyping()
{
    if (textEdit_)
        cancelTextEdit();
    if (LooseTextPane* texts = looseTextEditorOf(paneWindows_))
        texts->dropTyping();
    dropPaneTyping(*this);
}
