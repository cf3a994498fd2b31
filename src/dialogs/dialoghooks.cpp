#include "dialogs/dialoghooks.h"

#include "app/shellhooks.h"
#include "dialogs/aboutquorvia.h"
#include "dialogs/comparisonwnd.h"
#include "dialogs/createstorepoint.h"
#include "dialogs/filters.h"
#include "dialogs/layoutmanager.h"
#include "dialogs/managestorepointsdlg.h"
#include "dialogs/newproject.h"
#include "dialogs/optionswindow.h"
#include "dialogs/projectinfo.h"
#include "dialogs/updateviewsdialog.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

void installDialogHooks(ShellHooks& hooks)
{
    hooks.showAbout = [](wxWindow* parent) { showAboutQuorvia(parent); };
    hooks.askNewProject = [](wxWindow* parent) { return askNewProject(parent); };
    hooks.showProjectInfo = [](ProjectViewBase& view, wxWindow* parent) {
        if (auto* projectView = dynamic_cast<ProjectView*>(&view))
            showProjectInfo(*projectView, parent);
    };
    hooks.showFormatOptions = [](ProjectViewBase& view, wxWindow* parent, int page) {
        if (auto* projectView = dynamic_cast<ProjectView*>(&view))
            showFormatOptions(*projectView, parent, page);
    };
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
            default:
                break;
        }
    };
}
