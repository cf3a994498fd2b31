#include "print/printcommands.h"

#include <memory>

#include <wx/print.h>
#include <wx/weakref.h>

#include "app/shellhooks.h"
#include "base/notifier.h"
#include "print/pagesetupdialog.h"
#include "print/previewcontrolbar.h"
#include "print/previewfront.h"
#include "print/printjob.h"
#include "print/printsettings.h"
#include "print/quorviaprintout.h"
#include "view/customchildframe.h"
#include "view/projectview.h"

namespace {

wxString titleOf(ProjectView& view)
{
    return view.GetDocument() ? view.GetDocument()->GetTitle() : wxString();
}

ProjectView* projectView(ProjectViewBase& base)
{
    return dynamic_cast<ProjectView*>(&base);
}

PrintRunner& printRunner()
{
    static PrintRunner runner;
    return runner;
}

wxPrinterError printWithToolkit(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data)
{
    wxPrinter printer(&data);
    if (!printer.Print(parent, &printout, true))
        return wxPrinter::GetLastError();
    data = printer.GetPrintDialogData();
    return wxPRINTER_NO_ERROR;
}

}  // namespace

void pageSetup(ProjectView& view, wxWindow* parent)
{
    ViewPrintSettings& settings = printSettingsOf(view);
    settings.pageSetup.SetPrintData(settings.printData);
    DefaultPrinterPageSetupDialog dialog(parent, &settings.pageSetup);
    if (dialog.ShowModal() == wxID_OK) {
        settings.printData = settings.pageSetup.GetPrintData();
        rememberPageSetup(settings);
    }
}

QuorviaPreviewFrame* printPreview(ProjectView& view)
{
    wxPrintData data = printSettingsOf(view).printData;
    // One printout to show and one to print from the preview, both the
    // view's own.
    auto* preview =
        new QuorviaPrintPreview(view.OnCreatePrintout(), view.OnCreatePrintout(), &data);
    if (!preview->IsOk()) {
        delete preview;
        qrv::notifier().messageBox(
            "There was a problem creating the print preview. Ensure that your printer is "
            "installed and set up correctly and that you have a default printer.",
            "Message", wxOK | wxCENTRE);
        return nullptr;
    }
    // The pages are planned before the frame exists, through the plan that
    // Print and PDF pass: a plan they refuse (no room on the page, a range
    // that starts after it finishes) is told there, and an empty preview
    // opened after it would report the refusal as a success.
    auto* shown = dynamic_cast<QuorviaPrintout*>(preview->GetPrintout());
    if (shown && !shown->prepare()) {
        delete preview;
        view.restoreKeysSoon();
        return nullptr;
    }
    auto* frame = new QuorviaPreviewFrame(&view, preview, nullptr, wxGetTranslation("Print Preview"),
                                          wxPoint(100, 100), wxSize(800, 600),
                                          wxDEFAULT_FRAME_STYLE | wxMAXIMIZE, "frame");
    frame->Centre(wxBOTH);
    // However the preview closes (Escape, its Close button, the close box),
    // the project window's control that held the keys before gets them
    // back; the windows the preview disabled are enabled again by then.
    wxWeakRef<ProjectView> owner(&view);
    frame->Bind(wxEVT_CLOSE_WINDOW, [owner](wxCloseEvent& event) {
        event.Skip();
        if (owner)
            owner->restoreKeysSoon();
    });
    frame->Initialize();
    frame->Show();
    // The page takes the keyboard, so its keys (the page keys, Escape,
    // Tab to the bar) work at once. The frame's start-up leaves the focus
    // with the bar, where the toolkit shows none; and the desktop may leave
    // the new frame behind the window it activates as another one closes
    // (a report's preview, the dialog the bar's Page Layout... opened).
    bringPreviewForward(*frame, preview->GetCanvas());
    return frame;
}

void setPrintRunner(PrintRunner runner)
{
    printRunner() = std::move(runner);
}

void printView(ProjectView& view, wxWindow* parent)
{
    const std::unique_ptr<wxPrintout> printout(view.OnCreatePrintout());
    if (printout)
        printJob(view, parent, *printout);
}

void printJob(ProjectView& view, wxWindow* parent, wxPrintout& printout)
{
    ViewPrintSettings& settings = printSettingsOf(view);
    wxPrintDialogData dialogData(settings.printData);
    wxPrinterError outcome = wxPRINTER_ERROR;
    {
        PrintJob job(view, printout);
        outcome = printRunner() ? printRunner()(parent, printout, dialogData)
                                : printWithToolkit(parent, printout, dialogData);
    }
    if (outcome == wxPRINTER_NO_ERROR) {
        settings.printData = dialogData.GetPrintData();
    } else if (outcome == wxPRINTER_ERROR) {
        qrv::notifier().messageBox(
            "There was a problem printing. Ensure that your printer is installed and set up "
            "correctly and that you have a default printer.",
            "Message", wxOK | wxCENTRE);
    }
}

void installPrintHooks(ShellHooks& hooks)
{
    hooks.createPrintout = [](ProjectViewBase& base) -> wxPrintout* {
        ProjectView* view = projectView(base);
        return view ? new QuorviaPrintout(titleOf(*view), view) : nullptr;
    };
    hooks.pageSetup = [](ProjectViewBase& base, wxWindow* parent) {
        if (ProjectView* view = projectView(base))
            pageSetup(*view, parent);
    };
    hooks.printPreview = [](ProjectViewBase& base, wxWindow*) {
        if (ProjectView* view = projectView(base))
            printPreview(*view);
    };
    hooks.print = [](ProjectViewBase& base, wxWindow* parent) {
        if (ProjectView* view = projectView(base))
            printView(*view, parent);
    };
}
