// What every import leaves in the schedule it made once its activities
// and relationships are in: a data date, and the floats its file does not
// state.
#pragma once

#include <vector>

#include <wx/string.h>

class ProjectData;

namespace qrvimp {

class ImportProblems;

// An activity whose file states its total float, its free float, or
// neither.
struct UnstatedFloats {
    wxString id;
    bool total = true;
    bool free = true;
};

// Call at the end of an import, its progress rule and the data date the
// file states set:
// - a data date the file does not state (left unset) is the one its
//   progress implies, with the progress rule its dates follow, whichever
//   of the two rules' readings a schedule run keeps more of the file's
//   dates by; `problems` gets a notice of which. A file without progress
//   has the project start, as a new project: unset, the chart would draw
//   no data date line and an update would refuse it;
// - where the file states the data date but not the rule its dates follow
//   (`statesNoRule`: an MS Project status date), the rule a schedule run
//   keeps more of its dates by, status on current where both keep as many;
// - the floats `unstated` names are those a schedule run of the project
//   gives, the file's own dates kept: a new activity's single unit would
//   show in the float columns and the filters, and colour the chart, as
//   if the file had said it, until the next run. Where the run cannot end
//   (a loop in the file's logic) they stay as they are and `problems`
//   says so.
void settleImportedSchedule(ProjectData& project, const std::vector<UnstatedFloats>& unstated,
                            ImportProblems& problems, bool statesNoRule = false);

}  // namespace qrvimp
