/*
 * Fills the shell's hooks with callbacks that open dialogs; the dialogs themselves open later,
 * when the shell or a view calls a hook. Hooks that need a project view receive a ProjectViewBase
 * and cast it to ProjectView, and a view of another class opens nothing, except for the reports,
 * which look at the view's document instead. Some registrations go past the hooks argument to
 * program-wide places: the Enter key, the number field checks, the view pane factory, the cost
 * account chooser and the resource windows' own hooks.
 */
#include "dialogs/dialoghooks.h"

#include "app/shellhooks.h"
#include "dialogs/aboutquorvia.h"
#include "dialogs/activityeditoroptionsdlg.h"
#include "dialogs/beginupdatedlg.h"
#include "dialogs/calendarcreator.h"
#include "dialogs/codelibrary.h"
#include "dialogs/comparisonwnd.h"
#include "dialogs/cpmcheckersettings.h"
#include "dialogs/createexplanation.h"
#include "dialogs/createstorepoint.h"
#include "dialogs/dialogbuttons.h"
#include "dialogs/editrelationships.h"
#include "dialogs/filters.h"
#include "dialogs/findactdlg.h"
#include "dialogs/findcalendar.h"
#include "dialogs/layoutmanager.h"
#include "dialogs/loosetextedit.h"
#include "dialogs/managestorepointsdlg.h"
#include "dialogs/multirelatedlg.h"
#include "dialogs/newproject.h"
#include "dialogs/nodedateoptionsdlg.h"
#include "dialogs/numberfields.h"
#include "dialogs/optionswindow.h"
#include "dialogs/pagelayoutdlg.h"
#include "dialogs/pastedialog.h"
#include "dialogs/projectinfo.h"
#include "dialogs/reviewexplanations.h"
#include "dialogs/sortdialog.h"
#include "dialogs/updateonscheddlg.h"
#include "dialogs/updateviewsdialog.h"
#include "dialogs/reportsdlg.h"
#include "dialogs/addresourceassignment.h"
#include "dialogs/configureresourcegraph.h"
#include "dialogs/costaccountassign.h"
#include "dialogs/costaccountdlg.h"
#include "editor/costaccountchooser.h"
#include "dialogs/resourcelibrarydlg.h"
#include "resource/resourcedialogs.h"
#include "app/projectdocument.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/viewpanes.h"

namespace {

// A hook of a project view's dialog: the entry, when the view is one.
template <class Entry>
std::function<void(ProjectViewBase&, wxWindow*)> viewDialog(Entry entry)
{
    // The entry is captured by value, so the hook stays usable after installDialogHooks has
    // returned. The cast gives null for a view of another class, and the call then does nothing.
    // Whatever the entry returns is dropped, so a hook that must report a result needs a lambda of
    // its own, as explainFinding and chooseSuccessors have.
    return [entry](ProjectViewBase& view, wxWindow* parent) {
        if (auto* projectView = dynamic_cast<ProjectView*>(&view))
            entry(*projectView, parent);
    };
}

}  // namespace

// The lambdas keep no reference to `hooks`; each works from the arguments of its own call.
void installDialogHooks(ShellHooks& hooks)
{
    // Enter presses the default button of every dialog.
    installEnterPressesDefault();
    // Number fields take what is typed into them once it is whole.
    installNumberFieldChecks();
    hooks.showAbout = [](wxWindow* parent) { showAboutQuorvia(parent); };
    hooks.askNewProject = [](wxWindow* parent) { return askNewProject(parent); };
    hooks.showProjectInfo = [](ProjectViewBase& view, wxWindow* parent) {
        if (auto* projectView = dynamic_cast<ProjectView*>(&view))
            showProjectInfo(*projectView, parent);
    };
    // The project is reached through the document, not through ProjectView. When the document is
    // no ProjectDocument the reports are still opened, with a null project, where the view-based
    // hooks would do nothing.
    hooks.showReports = [](ProjectViewBase& view, wxWindow* parent) {
        auto* document = dynamic_cast<ProjectDocument*>(view.GetDocument());
        showReports(document ? document->getProject() : nullptr, parent);
    };
    // Written out because of the page number: viewDialog passes on just the view and the parent.
    hooks.showFormatOptions = [](ProjectViewBase& view, wxWindow* parent, int page) {
        if (auto* projectView = dynamic_cast<ProjectView*>(&view))
            showFormatOptions(*projectView, parent, page);
    };
    hooks.showCalendarEditor = viewDialog(showCalendarEditor);
    hooks.showCodeLibrary = viewDialog(showCodeLibrary);
    hooks.showCheckerSettings = viewDialog(showCheckerSettings);
    hooks.reviewExplanations = viewDialog(reviewExplanations);
    hooks.findActivity = viewDialog(findActivity);
    hooks.showPageLayout = viewDialog(showPageLayout);
    hooks.showBeginUpdate = viewDialog(showBeginUpdate);
    hooks.showUpdateOnSchedule = viewDialog(showUpdateOnSchedule);
    hooks.editNodeDateOptions = [](wxWindow* parent, const wxString& title,
                                   NodeDateOptions& options) {
        return editNodeDateOptions(parent, title, options);
    };
    // The first call decides whether there is a relationship to edit; without one nothing opens.
    // The second may come back empty, and value_or then falls back to the relationship found
    // first, so the dialog has one to show in either case.
    hooks.lagContextRelationship = viewDialog([](ProjectView& view, wxWindow* parent) {
        // As the model holds it after the command's gate, which may have
        // stored a lag or type held for it in a pane.
        if (const auto relationship = view.contextRelationship())
            lagRelationshipTo(view, view.contextRelationshipNow().value_or(*relationship), parent);
    });
    // Answers false for a view that is no ProjectView, without opening the dialog. The kind
    // arrives as a plain int and is cast unchecked, so the caller must pass a value of
    // ExplanationType.
    hooks.explainFinding = [](ProjectViewBase& view, wxWindow* parent, const wxString& activityId,
                              int kind) {
        auto* projectView = dynamic_cast<ProjectView*>(&view);
        return projectView &&
               explainFinding(*projectView, parent, activityId, static_cast<ExplanationType>(kind));
    };
    // The relationship dialogs, the Paste dialog and the activity editor's
    // options.
    hooks.editContextRelationships = viewDialog(editContextRelationships);
    // `type` and `successors` carry values in both directions. They are written after the dialog
    // has been accepted, so a refused dialog or a foreign view leaves the caller's values as they
    // were.
    hooks.chooseSuccessors = [](ProjectViewBase& view, Activity& predecessor, int& type,
                                std::vector<Activity*>& successors) {
        auto* projectView = dynamic_cast<ProjectView*>(&view);
        std::vector<Relationship> chosen;
        if (!projectView || !chooseRelatedActivities(*projectView, predecessor, true,
                                                     Relationship::Type(type), chosen))
            return false;
        successors.clear();
        // One type is handed back for the whole choice: with several relationships the last one's
        // type stands. If none was chosen, the list comes back empty and `type` keeps the value
        // passed in.
        for (const Relationship& r : chosen) {
            successors.push_back(r.getSuccessor());
            type = r.getType();
        }
        return true;
    };
    hooks.askPasteOptions = [](wxWindow* parent, PasteOptions& options) {
        return askPasteOptions(parent, options);
    };
    hooks.editEditorOptions = [](wxWindow* parent, EditorOptionValues& values) {
        return editActivityEditorOptions(parent, values);
    };
    // The loose text editor pane of every project window.
    setViewPaneFactory(std::make_unique<DialogPaneFactory>());
    // The activity editor's account button picks from the cost account tree.
    setCostAccountChooser([](wxWindow* parent, ProjectView& view,
                             const wxString&) -> std::optional<wxString> {
        // No choice is passed on as nullopt, which differs from an empty text.
        const auto id = chooseCostAccountId(parent, view);
        if (!id)
            return std::nullopt;
        // The chooser's callers take the id as decimal text, so an id of 42 is returned as "42".
        // The cast gives the int that %d requires.
        return wxString::Format("%d", static_cast<int>(*id));
    });
    // The dialogs the resource windows open.
    resourceDialogHooks().configureGraph = configureResourceGraph;
    resourceDialogHooks().addAssignment = chooseResourceAssignment;
    // The hook takes the parent first and the dialog function takes the view first, hence the
    // lambda instead of a direct assignment.
    resourceDialogHooks().showLibrary = [](wxWindow* parent, ProjectView& view) {
        showResourceLibrary(view, parent);
    };
    hooks.showSort = [](ProjectViewBase& view, wxWindow* parent) {
        if (auto* projectView = dynamic_cast<ProjectView*>(&view))
            showSortDialog(*projectView, parent);
    };
    // One hook serves several menu commands, told apart by their command id. A new command of this
    // kind needs a case below as well as its id.
    hooks.showManagementDialog = [](ProjectViewBase& view, wxWindow* parent, int command) {
        auto* projectView = dynamic_cast<ProjectView*>(&view);
        if (!projectView)
            return;
        switch (command) {
            case viewcmd::Filters:
                showFilters(*projectView, parent);
                break;
            case viewcmd::SchedulingOptions:
                showSchedulingOptions(*projectView, parent);
                break;
            case viewcmd::CreateStorepoint:
                showCreateStorepoint(*projectView, parent);
                break;
            case viewcmd::ManageStorepoints:
                showManageStorepoints(*projectView, parent);
                break;
            case viewcmd::CompareStorepoints:
                showComparisons(*projectView, parent);
                break;
            case viewcmd::ManageLayouts:
                showLayoutManager(*projectView, parent);
                break;
            case viewcmd::CostAccounts:
                showCostAccounts(*projectView, parent);
                break;
            case viewcmd::OpenResourceLibrary:
                showResourceLibrary(*projectView, parent);
                break;
            // A command without a case here is ignored silently.
            default:
                break;
        }
    };
}
