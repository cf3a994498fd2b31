// The export's dialogs on screen: the export options dialog and the save
// file dialog, parented to the main frame.
#pragma once

#include <functional>

#include <wx/window.h>

#include "imex/exportui.h"

class ProjectDocument;

class WxExportUi : public qrvexp::ExportUi {
public:
    // `scheduleFirst` runs when the user asked the dialog to schedule the
    // project before it is exported; may be empty.
    explicit WxExportUi(wxWindow* parent, std::function<void()> scheduleFirst = {})
        : parent_(parent), scheduleFirst_(std::move(scheduleFirst))
    {
    }

    // The desktop's chooser; a name typed without an extension comes back
    // with the one the wildcard offers first, as the engine would give it,
    // and a file it would then replace is asked about first.
    std::optional<wxString> chooseSaveFile(const wxString& message,
                                           const wxString& wildcard) override;
    std::unique_ptr<qrvexp::ExportOptions> askExportOptions(ProjectData& project,
                                                            unsigned format) override;

private:
    wxWindow* parent_;
    std::function<void()> scheduleFirst_;
};

// Schedules the document's project through its views, as a schedule
// asked for in the export dialog does.
std::function<void()> scheduleThroughViews(ProjectDocument& document);

// Exports the document's project in one format bit with the dialogs on
// screen; what the document's export hook does.
bool runExportWithDialogs(ProjectDocument& document, unsigned format, wxWindow* parent);
