// Tools > Spell Checker and the toolbar's Spell Check: the descriptions of
// the shown activities checked with the user through the main frame's
// spelling engine, which the view reaches through the shell.
#include <glog/logging.h>

#include "app/mainquorviaframe.h"
#include "app/quorviaapp.h"
#include "base/notifier.h"
#include "base/text.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "model/activitymanager.h"
#include "organize/organization.h"
#include "view/activityeditorpane.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommands.h"

void ProjectView::spellCheckDescriptions()
{
    QuorviaApp* app = quorviaAppIfAny();
    MainQuorviaFrame* main = app ? app->mainFrame() : nullptr;
    SpellingEngine* engine = main && main->spellingReady() ? main->spellingEngine() : nullptr;
    if (!engine) {
        qrv::showMessage(_("There was a problem initializing the spell check engine\nMake sure "
                           "the dictionaries are installed"),
                         _("Spell Checker"), wxOK | wxICON_ERROR);
        return;
    }

    // What the user typed is applied first: the check reads the stored
    // descriptions, and a correction must not overwrite the typing.
    applyEditorChanges(*this);
    // By identifier: each change updates the views, which may organize the
    // rows again.
    std::vector<wxString> ids;
    if (const Organization* organization = getOrganization())
        for (const Activity* activity : organization->getActivities())
            ids.push_back(activity->getId());

    std::unique_ptr<SpellCheckRun> run = engine->beginCheck(frame_, this);
    spellCheckStopped_ = false;
    for (const wxString& id : ids) {
        ActivityManager* schedule = activityManager();
        const Activity* activity = schedule ? schedule->findActivity(id) : nullptr;
        if (!activity)
            continue;
        spellCheckActivity_ = activity;
        const std::optional<wxString> corrected = run->check(activity->getDescription());
        if (!corrected)
            spellCheckStopped_ = true;
        if (spellCheckStopped_)
            break;
        // A description the user left as it was is no change: an empty
        // "Activity Change" would only mark the project modified.
        if (*corrected == activity->getDescription())
            continue;
        const Activity before = *activity;
        Activity after = before;
        after.setDescription(*corrected);
        if (!viewcommands::changeActivity(*this, before, after))
            LOG(ERROR) << "Spell check could not change activity " << qrv::toUtf8(id);
    }
    run.reset();
    spellCheckActivity_ = nullptr;

    if (!spellCheckStopped_)
        qrv::showMessage(_("Spelling check finished."), _("Message"), wxOK | wxCENTRE);
}

void ProjectView::showSpellCheckActivity()
{
    const Activity* activity = spellCheckActivity_;
    if (!activity)
        return;
    scrollToActivity(activity, false);
    ActivityManager* schedule = activityManager();
    if (schedule && selection_ && schedule->findActivity(activity->getId()) == activity) {
        selection_->clear();
        selection_->select(activity);
    }
    refreshPanels();
    updateViews(UpdateMask::RowsUnchanged);
}
