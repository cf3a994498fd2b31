/*
 * Ties a command to one storepoint by weak pointer, identifier and name, and looks it up again
 * among the project's storepoints on every call. schedule() goes through storepoint(), so both
 * share one lookup and one message.
 */
#include "command/storepointbinding.h"

#include <wx/msgdlg.h>

#include "base/notifier.h"
#include "command/activityselection.h"
#include "command/commandview.h"
#include "model/storepoint.h"

StorepointBinding::StorepointBinding(const CommandView* view)
{
    const std::shared_ptr<Storepoint> shown = view ? view->shownStorepoint() : nullptr;
    if (!shown)
        return;
    storepoint_ = shown;
    identifier_ = shown->identifier;
    name_ = shown->getName();
}

ActivityManager* StorepointBinding::schedule(const CommandView* view) const
{
    const std::shared_ptr<Storepoint> found = storepoint(view);
    return found ? found->activityManager() : nullptr;
}

std::shared_ptr<Storepoint> StorepointBinding::storepoint(const CommandView* view) const
{
    // A nil identifier marks a binding made with nothing shown; it ends here, before the message.
    if (!view || identifier_.is_nil())
        return nullptr;
    const std::shared_ptr<Storepoint> bound = storepoint_.lock();
    const auto storepoints = view->projectStorepoints();
    // The whole list is searched for the object itself before identifiers are compared, so a copy
    // standing earlier cannot win over it. An expired pointer locks to null, and testing `s` first
    // keeps a null entry from matching that.
    for (const auto& s : storepoints)
        if (s && s == bound)
            return s;
    // The storepoint itself has gone; an exact copy of it (same identity)
    // may have taken its place.
    for (const auto& s : storepoints)
        if (s && s->identifier == identifier_)
            return s;
    // The name was copied at binding time because the storepoint may no longer exist to be asked.
    qrv::showMessage(wxString::Format("This change was made in the storepoint \"%s\", which is "
                                      "no longer part of the project. Nothing was changed.",
                                      name_),
                     "Storepoint not found", wxOK | wxICON_EXCLAMATION);
    return nullptr;
}

ActivitySelection* StorepointBinding::selectionOver(const CommandView* view,
                                                    const ActivityManager& schedule)
{
    ActivitySelection* selection = view ? view->getSelection().get() : nullptr;
    return selection && selection->source().get() == &schedule ? selection : nullptr;
}
