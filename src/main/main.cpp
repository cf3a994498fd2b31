// The program's entry: a wxApp that runs the application shell with the
// system's folders and the windows of the libraries above the shell.
#include <memory>

#include <wx/app.h>

#include "app/projectdocument.h"
#include "app/quorviaapp.h"
#include "app/serializerfileaccess.h"
#include "app/wxnotifier.h"
#include "base/notifier.h"
#include "dialogs/dialoghooks.h"
#include "dialogs/eventfailure.h"
#include "dialogs/spellingengine.h"
#include "dialogs/wxexportui.h"
#include "dialogs/wximportui.h"
#include "imex/exportengine.h"
#include "imex/importengine.h"
#include "platform/roots.h"
#include "print/printcommands.h"
#include "view/projectview.h"

namespace {

class QuorviaWxApp : public wxApp {
public:
    bool OnInit() override
    {
        qrv::setNotifier(&notifier_);
        ShellHooks hooks;
        hooks.createView = []() -> ProjectViewBase* { return new ProjectView; };
        hooks.fileAccess = [](ProjectDocument& document) {
            return std::make_unique<SerializerFileAccess>(document);
        };
        installDialogHooks(hooks);
        installSpellingHooks(hooks);
        installPrintHooks(hooks);
        hooks.importProject = [](ProjectDocument& document, int kind) {
            const qrvimp::ImportResult result =
                runImportWithDialogs(*document.getProject(), unsigned(kind), wxTheApp->GetTopWindow());
            return ImportOutcome{result.success, result.scheduleAfterImport};
        };
        hooks.importAvailable = [](int kind) { return qrvimp::hasImportEngine(unsigned(kind)); };
        hooks.exportProject = [](ProjectDocument& document, unsigned format) {
            return runExportWithDialogs(document, format, wxTheApp->GetTopWindow());
        };
        // A menu item for a format no export engine writes stays disabled.
        hooks.exportAvailable = [](unsigned format) { return qrvexp::hasExportEngine(format); };
        app_ = std::make_unique<QuorviaApp>(qrv::systemRoots(), hooks);
        return app_->OnInit(argv.GetArguments());
    }

    int OnExit() override
    {
        const int result = app_ ? app_->OnExit() : 0;
        app_.reset();
        qrv::setNotifier(nullptr);
        return result;
    }

    // A fault in an event handler must not end the program with unsaved work.
    bool OnExceptionInMainLoop() override { return reportEventHandlerFailure(); }

private:
    WxNotifier notifier_;
    std::unique_ptr<QuorviaApp> app_;
};

}  // namespace

wxIMPLEMENT_APP(QuorviaWxApp);
