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

// Call at the end of an import, its progress rule and data date set:
// - a data date the file does not give is the project start, as a new
//   project's is: unset, the chart would draw no data date line and an
//   update would refuse it;
// - the floats `unstated` names are those a schedule run of the project
//   gives, the file's own dates kept: a new activity's single unit would
//   show in the float columns and the filters, and colour the chart, as
//   if the file had said it, until the next run. Where the run cannot end
//   (a loop in the file's logic) they stay as they are and `problems`
//   says so.
void settleImportedSchedule(ProjectData& project, const std::vector<UnstatedFloats>& unstated,
                            ImportProblems& problems);

}  // namespace qrvimp
