// What the tests of the filter, storepoint, layout and scheduling-option
// dialogs share: a new project in the program's shell, storepoints with
// chosen creation times, another project saved to a file for the imports,
// the file dialog answered with a path, and selecting list rows.
#pragma once

#include <functional>
#include <memory>

#include <wx/listctrl.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "dialogfixture.h"
#include "model/storepoint.h"

class ProjectData;
class ProjectDocument;
class ProjectView;

namespace mgmt {

struct Opened {
    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
    ProjectData* project = nullptr;
};

// "Depot", starting Monday 4 March 2024 on the "5 Day" calendar, unmodified.
Opened openProject(dialogtest::DialogShell& shell);

// A storepoint added to `project` with a chosen creation time (so that the
// orders are known) and data date.
StorepointPtr addStorepoint(ProjectData& project, const wxString& name,
                            const boost::posix_time::ptime& created);

// Saves a new project, filled by `fill`, to `path`; false when it was not
// written.
bool saveProject(const wxString& path, const std::function<void(ProjectData&)>& fill);

// The "Choose a file" dialog answers `path` while the guard lives.
class ChooseFile {
public:
    explicit ChooseFile(const wxString& path);
    ~ChooseFile();
    ChooseFile(const ChooseFile&) = delete;
    ChooseFile& operator=(const ChooseFile&) = delete;
};

// Selects the row alone, as a click would.
void selectRow(wxListCtrl& list, long row);
// The row whose first column reads `text`; -1 when none.
long rowOf(const wxListCtrl& list, const wxString& text);
// Ends an in-place edit of the selected row with `label` (cancelled when
// `cancelled`); the handler's veto is returned.
bool endLabelEdit(wxListCtrl& list, const wxString& label, bool cancelled = false);

}  // namespace mgmt
