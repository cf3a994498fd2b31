// Stages the tables of an XER file, line by line, in the in-memory
// database: one table per "%F" line, one row per "%R" line, every
// non-empty value as UTF-8 text and every empty one as NULL. Tables and
// columns whose names are not plain identifiers are passed over.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qrvimp {

class ImportProblems;
class XerDatabase;
class XerStatement;

class XerStaging {
public:
    XerStaging(XerDatabase& database, ImportProblems& problems);
    ~XerStaging();
    XerStaging(const XerStaging&) = delete;
    XerStaging& operator=(const XerStaging&) = delete;

    // One line after the header, without its line end. False for a line
    // without fields. A row with fewer values than its field line has
    // names is staged with the rest empty: writers leave out the empty
    // values at a row's end. It is reported only where it is broken: when
    // the line after it is no XER line (the rest of the row, cut at a line
    // break in a value), which is reported too, or when the file ends with
    // it, as a file cut short does.
    bool addLine(std::string_view line);
    // Closes the last table and indexes the columns the readers look up
    // by; true when any table was created.
    bool finish();

    // The columns of a staged table: the file's names, then the columns
    // the readers need of that table (exact, case-sensitive name) that the
    // file lacks.
    static std::vector<std::string> stagedColumns(const std::string& table,
                                                  const std::vector<std::string>& names);

private:
    void createTable(const std::vector<std::string>& fields);
    void addRow(std::vector<std::string>& fields);
    void closeTable();
    void noteSkippedRows();
    // The name of a row in messages, of its values.
    std::string rowName(const std::vector<std::string>& fields) const;
    // Reports the row awaiting the line after it as broken, for `why`.
    void noteShortRow(const char* why);

    XerDatabase& database_;
    ImportProblems& problems_;
    std::string tableName_;
    bool anyTable_ = false;
    bool inTransaction_ = false;
    std::unique_ptr<XerStatement> insert_;
    // For each value position of a row (0 is the first value after "%R"),
    // the insert parameter it binds, or 0 when its column was passed over.
    std::vector<int> parameters_;
    // Rows of the current table that have nowhere to go.
    std::size_t skippedRows_ = 0;
    // Of the current table's field line: how many names it has, and where
    // the task code and the task id stand in a row (npos: nowhere).
    std::size_t fieldCount_ = 0;
    std::size_t taskCodeAt_ = std::string::npos;
    std::size_t taskIdAt_ = std::string::npos;
    // Rows of the current table so far, and lines so far (the header is
    // line 1).
    std::size_t rowNumber_ = 0;
    std::size_t lineNumber_ = 1;
    // The last row when it holds fewer values than its field line: what it
    // is called and holds, until the next line tells whether it is broken.
    std::string shortRow_;
    // The last row when it holds all of them: its name, until the next line
    // tells whether a line break cut its last value.
    std::string wholeRow_;
};

}  // namespace qrvimp
