#include "dialogs/dialoghooks.h"

#include "app/shellhooks.h"
#include "dialogs/aboutquorvia.h"
#include "dialogs/newproject.h"
#include "dialogs/optionswindow.h"
#include "dialogs/projectinfo.h"
#include "dialogs/sortdialog.h"
#include "view/projectview.h"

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
    hooks.showSort = [](ProjectViewBase& view, wxWindow* parent) {
        if (auto* projectView = dynamic_cast<ProjectView*>(&view))
            showSortDialog(*projectView, parent);
    };
}
