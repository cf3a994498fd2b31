// The in-memory SQLite database in which an XER file is staged, and its
// prepared statements. Every statement is prepared on its own (a text
// holding more than one is refused) and takes its values as bound
// parameters; ATTACH, DETACH and PRAGMA are denied, so nothing a file holds
// can reach another database or change the connection.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <wx/string.h>

struct sqlite3;
struct sqlite3_stmt;

namespace qrvimp {

class XerDatabase {
public:
    // Throws std::runtime_error when SQLite cannot open a database.
    XerDatabase();
    ~XerDatabase();
    XerDatabase(const XerDatabase&) = delete;
    XerDatabase& operator=(const XerDatabase&) = delete;

    sqlite3* handle() const { return db_; }
    // Prepares, runs and finalizes one statement without parameters; false
    // when any of that fails.
    bool execute(std::string_view sql);

private:
    sqlite3* db_ = nullptr;
};

class XerStatement {
public:
    enum class Step { Row, Done, Error };

    // Check prepared() before use.
    XerStatement(const XerDatabase& database, std::string_view sql);
    ~XerStatement();
    XerStatement(const XerStatement&) = delete;
    XerStatement& operator=(const XerStatement&) = delete;

    bool prepared() const { return statement_ != nullptr; }
    int parameterCount() const;

    // Binds without a copy: the text must outlive the next step.
    bool bindText(int index, std::string_view text);
    bool bindNull(int index);
    void clearBindings();
    void reset();

    Step step();

    bool isNull(int column) const;
    // The column's bytes; nothing for NULL or the empty text.
    std::optional<std::string_view> text(int column) const;
    // The column's text; the empty text for NULL. Staged texts are UTF-8.
    wxString wxText(int column) const;
    std::string stdText(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
};

// A table or column name of the file as it may be put into a statement:
// [A-Za-z_][A-Za-z0-9_]*.
bool isAcceptedXerName(std::string_view name);
// The name in double quotes, for a name that isAcceptedXerName.
std::string quotedXerName(std::string_view name);

}  // namespace qrvimp
