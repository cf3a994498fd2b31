// The activity CSV import: one line of the file is one activity, the user
// tells in the CSV import dialog which field holds which property, and the
// Predecessors (or Successors) lists are resolved once every line is read.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/string.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "imex/csvcolumns.h"
#include "imex/csvfields.h"
#include "imex/importengine.h"
#include "imex/importproblems.h"
#include "model/activity.h"

class ActivityManager;
class Storepoint;

namespace qrvimp {

struct CsvRecord;

class CsvImportEngine : public ImportEngine {
public:
    // Its own options: commas, the first line first, 8 hours, 5 and 260
    // days.
    explicit CsvImportEngine(ProjectData* project);
    // Throws std::runtime_error "Import failure: Could not get the import
    // options" unless the options are CSV options.
    CsvImportEngine(ProjectData* project, ImportOptions* options);

    // Asks for the file, names the project after it, gives the schedule
    // the calendars "5 Day" (its default), "6 Day" and "7 Day", then asks
    // the CSV import dialog how to read it. False for Cancel.
    bool chooseFile() override;
    // Reads every line; a line that does not convert is reported with its
    // number and the question whether to go on (No gives false). Throws
    // std::runtime_error when the file cannot be read or a relationship
    // list does not convert (naming the list's line and field). A last
    // line cut short is imported and reported.
    bool run() override;

    // One line's activity, not yet in the schedule; `relationships`
    // receives the text of its Predecessors (or Successors) field.
    Activity readActivity(const CsvFields& fields, std::string* relationships = nullptr);
    // Relates the activity `id` through the entries of `list`: an entry
    // that does not convert throws "Invalid relationship: " and the entry;
    // entries naming no activity are passed over.
    void relateActivities(const wxString& id, const std::string& list);

    schedule::BaseSpan parseDuration(const std::string& text) const;
    Constraint parseConstraint(const std::string& type, const std::string& date) const;

    const wxString& path() const { return path_; }
    void setPath(const wxString& path) { path_ = path; }
    const CsvMapping& mapping() const { return mapping_; }
    void setMapping(const CsvMapping& mapping) { mapping_ = mapping; }
    const CsvImportOptions& csvOptions() const { return *csvOptions_; }
    const ImportProblems& problems() const { return problems_; }

    // The mapping of the columns the CSV export writes.
    static CsvMapping defaultMapping();

private:
    Storepoint& storepoint() const;
    ActivityManager& schedule() const;
    // The field number of a property; 0 when not assigned.
    int fieldOf(csv_column column) const;
    // The field's text when the property is assigned and the line has it.
    const std::string* fieldText(const CsvFields& fields, csv_column column) const;
    // The identifier the line gives; none for a field missing or of blanks.
    std::optional<wxString> statedId(const CsvFields& fields) const;
    // Whether the file holds a record from line `firstLine` + 1 on.
    bool holdsARecord(const wxString& path, int firstLine) const;
    // Reads the lines; false when the user stopped at an error.
    // `recordCount` receives how many records there were from the first
    // line on.
    bool readLines(std::istream& in, std::size_t& recordCount);
    // How a last line ends the file in the middle of its record, and
    // whether the cut went through its relationship list.
    struct CutShort {
        wxString what;
        bool listCut = false;
    };
    std::optional<CutShort> cutShort(const CsvRecord& record, std::size_t fields,
                                     std::size_t fieldsBefore) const;
    // Tells of such a line, and whether its activity was kept.
    void noteCutShort(std::size_t number, const CutShort& cut, bool kept);
    // True to go on after the error on line `number`.
    bool askToContinue(const std::string& error, std::size_t number) const;
    // The identifier of a line without one: the storepoint's proposal after
    // "0", worked out from the highest identifier the import knows of
    // rather than by sorting the whole schedule once a line.
    wxString proposedId() const;

    CsvImportOptions* csvOptions_;
    wxString path_;
    CsvMapping mapping_;
    boost::posix_time::ptime earliestStart_;
    // The relationship text of each imported line, in file order.
    struct RelationshipText {
        wxString id;
        std::string list;
        std::size_t line;
    };
    std::vector<RelationshipText> relationshipTexts_;
    // The last activity in identifier order while the lines are read.
    const Activity* highest_ = nullptr;
    ImportProblems problems_;
};

}  // namespace qrvimp
