#include "imex/xerstaging.h"

#include <map>
#include <unordered_set>

#include <glog/logging.h>

#include "base/legacytext.h"
#include "imex/importproblems.h"
#include "imex/xerdatabase.h"
#include "imex/xerformat.h"

namespace qrvimp {

namespace {

// The columns the readers query, by table.
const std::map<std::string, std::vector<std::string>>& requiredColumns()
{
    static const std::map<std::string, std::vector<std::string>> kRequired = {
        {"PROJECT", {"last_recalc_date", "plan_start_date", "proj_id"}},
        // The default flag and the hours per unit are read as well; a file
        // without them still has its calendars read.
        {"CALENDAR",
         {"clndr_id", "clndr_name", "clndr_data", "base_clndr_id", "clndr_type", "default_flag",
          "day_hr_cnt", "week_hr_cnt", "month_hr_cnt", "year_hr_cnt"}},
        {"PROJWBS",
         {"proj_id", "wbs_id", "wbs_name", "proj_node_flag", "seq_num", "parent_wbs_id"}},
        {"TASK",
         {"task_id",
          "proj_id",
          "wbs_id",
          "clndr_id",
          "complete_pct_type",
          "task_type",
          "duration_type",
          "status_code",
          "task_code",
          "task_name",
          "total_float_hr_cnt",
          "free_float_hr_cnt",
          "remain_drtn_hr_cnt",
          "target_drtn_hr_cnt",
          "cstr_date",
          "act_start_date",
          "act_end_date",
          "late_start_date",
          "late_end_date",
          "early_start_date",
          "early_end_date",
          "restart_date",
          "reend_date",
          "cstr_type",
          "target_start_date",
          "target_end_date"}},
        {"TASKPRED", {"task_id", "pred_task_id", "pred_type", "lag_hr_cnt"}},
    };
    return kRequired;
}

// Indexes for the look-ups the readers make once per parent, code type or
// value; a table or column the file lacks simply gets none.
const char* const kIndexes[] = {
    "CREATE INDEX \"xer-wbs-parent\" ON PROJWBS (parent_wbs_id)",
    "CREATE INDEX \"xer-code-type\" ON ACTVCODE (actv_code_type_id)",
    "CREATE INDEX \"xer-assignment\" ON TASKACTV (actv_code_type_id, actv_code_id)",
};

}  // namespace

XerStaging::XerStaging(XerDatabase& database, ImportProblems& problems)
    : database_(database), problems_(problems)
{
}

XerStaging::~XerStaging() = default;

std::vector<std::string> XerStaging::stagedColumns(const std::string& table,
                                                   const std::vector<std::string>& names)
{
    std::vector<std::string> columns = names;
    const auto required = requiredColumns().find(table);
    if (required == requiredColumns().end())
        return columns;
    const std::unordered_set<std::string> present(names.begin(), names.end());
    for (const std::string& column : required->second)
        if (!present.count(column))
            columns.push_back(column);
    return columns;
}

bool XerStaging::addLine(std::string_view line)
{
    ++lineNumber_;
    std::vector<std::string> fields = splitXerFields(line);
    if (fields.empty())
        return false;
    const std::string& code = fields[0];
    // Only the codes a writer puts at the start of a line make an XER line.
    // Anything else, a line that starts with a tab or with a value that
    // begins with "%" among it, is the rest of a row that a line break
    // inside a value cut off.
    const bool lineCode = code == "%T" || code == "%F" || code == "%R" || code == "%E";
    // A short row followed by the rest of it is broken; followed by an XER
    // line, it only leaves out its last, empty values.
    if (!lineCode) {
        noteShortRow("the line ends early, as at a line break inside a value");
        if (!wholeRow_.empty())
            problems_.add(qrv::textFromFile(wholeRow_) +
                          " ends at a line break inside its last value; the rest of that value "
                          "is not read");
    }
    shortRow_.clear();
    wholeRow_.clear();
    if (!lineCode) {
        // Text where a line code belongs: most likely the rest of a row
        // that a line break inside a value cut off.
        constexpr std::size_t kShown = 60;
        const std::string_view shown = line.substr(0, kShown);
        problems_.add(wxString::Format("Line %zu is no XER line and is passed over: \"%s%s\"",
                                       lineNumber_, qrv::textFromFile(shown),
                                       line.size() > kShown ? "..." : ""));
    } else if (code == "%T") {
        // Rows of the new table must not reach the previous one's insert.
        closeTable();
        tableName_ = fields.size() > 1 ? fields[1] : std::string();
        LOG(INFO) << "Found table " << tableName_;
    } else if (code == "%F") {
        createTable(fields);
    } else if (code == "%R") {
        addRow(fields);
    }
    return true;
}

void XerStaging::closeTable()
{
    noteSkippedRows();
    insert_.reset();
    parameters_.clear();
    fieldCount_ = 0;
    taskCodeAt_ = taskIdAt_ = std::string::npos;
    rowNumber_ = 0;
    if (inTransaction_) {
        database_.execute("END TRANSACTION");
        inTransaction_ = false;
    }
}

void XerStaging::noteSkippedRows()
{
    if (skippedRows_ == 0)
        return;
    problems_.add(wxString::Format("%zu row(s) of table \"%s\" were not read", skippedRows_,
                                   wxString::FromUTF8(tableName_)));
    skippedRows_ = 0;
}

void XerStaging::createTable(const std::vector<std::string>& fields)
{
    closeTable();
    const wxString table = qrv::textFromFile(tableName_);
    if (!isAcceptedXerName(tableName_)) {
        problems_.add("Table \"" + table + "\" has a name that is not accepted; it is not read");
        return;
    }

    // Names of the "%F" line that are accepted, and where their values
    // stand in a row.
    std::vector<std::string> names;
    std::vector<std::size_t> positions;
    for (std::size_t i = 1; i < fields.size(); ++i) {
        if (isAcceptedXerName(fields[i])) {
            names.push_back(fields[i]);
            positions.push_back(i - 1);
        } else {
            problems_.add("Column \"" + qrv::textFromFile(fields[i]) + "\" of table \"" + table +
                          "\" has a name that is not accepted; it is not read");
        }
    }

    std::string create = "CREATE TABLE " + quotedXerName(tableName_) + " ( ";
    const std::vector<std::string> columns = stagedColumns(tableName_, names);
    for (std::size_t i = 0; i < columns.size(); ++i)
        create += (i ? ", " : "") + quotedXerName(columns[i]);
    create += " )";
    if (columns.empty() || !database_.execute(create)) {
        problems_.add("Table \"" + table +
                      "\" could not be staged (no columns, a column named "
                      "twice, or the table met before); it is not read");
        return;
    }
    anyTable_ = true;
    if (names.empty())
        return;
    fieldCount_ = fields.size() - 1;
    for (std::size_t i = 1; i < fields.size(); ++i) {
        if (fields[i] == "task_code" && taskCodeAt_ == std::string::npos)
            taskCodeAt_ = i - 1;
        else if (fields[i] == "task_id" && taskIdAt_ == std::string::npos)
            taskIdAt_ = i - 1;
    }

    inTransaction_ = database_.execute("BEGIN TRANSACTION");
    std::string insert = "INSERT INTO " + quotedXerName(tableName_) + " (";
    std::string values = ") VALUES ( ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        insert += (i ? ", " : "") + quotedXerName(names[i]);
        values += i ? ", ?" : "?";
    }
    insert_ = std::make_unique<XerStatement>(database_, insert + values + " )");
    if (!insert_->prepared()) {
        insert_.reset();
        return;
    }
    parameters_.assign(positions.empty() ? 0 : positions.back() + 1, 0);
    for (std::size_t i = 0; i < positions.size(); ++i)
        parameters_[positions[i]] = int(i + 1);
}

std::string XerStaging::rowName(const std::vector<std::string>& fields) const
{
    // Values are counted after the line code.
    const auto value = [&](std::size_t at) -> const std::string* {
        return at != std::string::npos && at + 1 < fields.size() && !fields[at + 1].empty()
                   ? &fields[at + 1]
                   : nullptr;
    };
    if (const std::string* code = value(taskCodeAt_))
        return tableName_ + " " + *code;
    if (const std::string* id = value(taskIdAt_))
        return tableName_ + " row with task_id " + *id;
    return tableName_ + " row " + std::to_string(rowNumber_);
}

void XerStaging::noteShortRow(const char* why)
{
    if (shortRow_.empty())
        return;
    problems_.add(qrv::textFromFile(shortRow_) +
                  wxString::Format(" (%s); the missing values are read as empty", why));
    shortRow_.clear();
}

void XerStaging::addRow(std::vector<std::string>& fields)
{
    if (!insert_) {
        ++skippedRows_;
        return;
    }
    ++rowNumber_;
    if (fields.size() - 1 < fieldCount_)
        shortRow_ = rowName(fields) + " holds only " + std::to_string(fields.size() - 1) +
                    " of its table's " + std::to_string(fieldCount_) + " values";
    else
        wholeRow_ = rowName(fields);
    for (std::size_t i = 1; i < fields.size() && i - 1 < parameters_.size(); ++i) {
        const int parameter = parameters_[i - 1];
        if (parameter == 0)
            continue;
        std::string& value = fields[i];
        if (value.empty()) {
            insert_->bindNull(parameter);
            continue;
        }
        // Files hold UTF-8 or 8-bit Windows text.
        if (!qrv::isValidUtf8(value))
            value = qrv::utf8WithCp1252Fallback(std::move(value));
        insert_->bindText(parameter, value);
    }
    if (insert_->step() != XerStatement::Step::Done)
        ++skippedRows_;
    insert_->clearBindings();
    insert_->reset();
}

bool XerStaging::finish()
{
    // Without an end line after it: the file was cut inside that row.
    noteShortRow("the file ends inside it, as a file cut short does");
    closeTable();
    if (!anyTable_)
        return false;
    for (const char* index : kIndexes)
        database_.execute(index);
    return true;
}

}  // namespace qrvimp
