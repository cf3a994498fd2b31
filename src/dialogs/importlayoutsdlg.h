// Shows the layouts of another project file (already read into a scratch
// project by the layout manager) and lets the user tick those to copy in.
// It only chooses; the manager takes them over.
#pragma once

#include <set>

#include "dialogs/checkedimportdlg.h"
#include "dialogs/layoutlist.h"

class ImportLayoutsDlg : public CheckedImportDlg {
public:
    ImportLayoutsDlg();
    ImportLayoutsDlg(ProjectData* other, const wxString& path, wxWindow* parent,
                     wxWindowID id = 10012, const wxString& caption = _("Import Layouts"),
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER |
                                  wxTAB_TRAVERSAL);

    // The ticked layouts of the other project; the order has no meaning.
    std::set<LayoutDataPtr> checkedLayouts() const;

private:
    void fillRows(const std::set<wxUIntPtr>& checked) override;

    wxDECLARE_DYNAMIC_CLASS(ImportLayoutsDlg);
};
