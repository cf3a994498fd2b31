// Shows the storepoints of another project file (already read into a
// scratch project by the storepoint manager) and lets the user tick those
// to bring in. It only chooses; the manager does the import.
#pragma once

#include <vector>

#include "dialogs/checkedimportdlg.h"
#include "dialogs/storepointlist.h"

class ImportStorepointsDlg : public CheckedImportDlg {
public:
    ImportStorepointsDlg();
    ImportStorepointsDlg(ProjectData* other, const wxString& path, wxWindow* parent,
                         wxWindowID id = 10008, const wxString& caption = _("Import Storepoints"),
                         const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxSize(400, 300),
                         long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    // The other project's storepoints whose rows are ticked, each once.
    std::vector<StorepointPtr> checkedStorepoints() const;

private:
    void createControls();
    void fillRows(const std::set<wxUIntPtr>& checked) override;
    void onColumnClick(wxListEvent& event);

    StorepointOrder order_ = StorepointOrder::Creation;

    wxDECLARE_DYNAMIC_CLASS(ImportStorepointsDlg);
};
