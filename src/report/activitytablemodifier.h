// The report modifier "x-activity-table=": an HTML table of the reported
// schedule's activities, chosen, ordered and laid out by the modifier's
// argument (filter, sort-by, columns, pred-succ, show-notes) and grouped by
// the shown activity codes when the template asks for it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <ctemplate/template_modifiers.h>
#include <wx/arrstr.h>
#include <wx/string.h>

#include "layout/columnkind.h"

class Activity;
class CodeOption;
class ProjectData;

// Kind and header of one column of a report table.
using ReportColumns = std::vector<std::pair<ColumnKind, wxString>>;

class ActivityTableModifier : public ctemplate::TemplateModifier {
public:
    void Modify(const char* in, size_t inlen, const ctemplate::PerExpandData* data,
                ctemplate::ExpandEmitter* outbuf, const std::string& arg) const override;

    // The whole table for `argument` over the project's shown schedule.
    static wxString table(ProjectData& project, const wxString& argument, bool organizeByCodes);

    // Removes what the first criterion of `filter` rejects, keeping order.
    static void filterActivities(const ProjectData& project, std::vector<const Activity*>& list,
                                 const wxArrayString& filter);
    // Appends grouped rows from option `level` on (recursive); empties
    // `list`.
    static void writeGroupedRows(wxString& out, const ProjectData& project, bool predSucc,
                                 bool showNotes, const std::vector<CodeOption>& options,
                                 std::vector<const Activity*>& list, const ReportColumns& columns,
                                 std::size_t level);
};

// Sorts ascending by the key ("id", "description", "duration",
// "early-start", "early-finish", "late-start", "late-finish",
// "total-float", "cost-to-date", "budgeted-cost"; any other: "id"). Unset
// dates sort after every date.
void sortActivities(std::vector<const Activity*>& list, const wxString& key);

// The activity's row, then its relationship rows and notes row as asked.
void writeActivityRow(wxString& out, const ProjectData& project, bool predSucc, bool showNotes,
                      const Activity& activity, const ReportColumns& columns);
