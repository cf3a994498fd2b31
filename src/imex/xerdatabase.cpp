/*
 * Wraps a private in-memory SQLite connection and the statements run on it. The connection gets
 * its restrictions in the constructor, before a statement can be prepared, and SQLite then applies
 * them each time it compiles SQL. A statement is prepared, bound, stepped and read column by
 * column, and must be reset before it is bound again. Failure to open throws; later failures show
 * as an unprepared statement, a false result or Step::Error.
 */
#include "imex/xerdatabase.h"

#include <stdexcept>

#include <glog/logging.h>
#include <sqlite3.h>

namespace qrvimp {

namespace {

// SQLite calls this while compiling a statement. SQLITE_DENY makes the preparation fail, so a
// denied statement ends up unprepared and never runs.
int denyOutsideReach(void*, int action, const char*, const char*, const char*, const char*)
{
    switch (action) {
        case SQLITE_ATTACH:
        case SQLITE_DETACH:
        case SQLITE_PRAGMA:
            return SQLITE_DENY;
        default:
            return SQLITE_OK;
    }
}

// A null text counts as blank. A trailing SQL comment does not, so it is refused like a second
// statement.
bool onlyBlanks(const char* text)
{
    for (; text && *text; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r')
            return false;
    return true;
}

}  // namespace

XerDatabase::XerDatabase()
{
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY | SQLITE_OPEN_PRIVATECACHE;
    if (sqlite3_open_v2(":memory:", &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite can hand out a handle even when opening fails, and it must be closed here, since
        // the destructor does not run after a throwing constructor. The message belongs to the
        // connection and is copied before the close.
        const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("Import failure: Could not create the staging database (" +
                                 reason + ")");
    }
    sqlite3_set_authorizer(db_, denyOutsideReach, nullptr);
    // Defensive mode turns off SQL features that can deliberately corrupt the database, such as
    // direct writes to the schema table.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

XerDatabase::~XerDatabase()
{
    // Unlike sqlite3_close, this variant accepts statements that are still open and frees the
    // connection once the last is finalized.
    sqlite3_close_v2(db_);
}

bool XerDatabase::execute(std::string_view sql)
{
    XerStatement statement(*this, sql);
    // A statement that yields a row gives false, since only Done counts as success.
    return statement.prepared() && statement.step() == XerStatement::Step::Done;
}

XerStatement::XerStatement(const XerDatabase& database, std::string_view sql)
{
    const char* tail = nullptr;
    // The length is passed because the view need not end in a NUL. A text of blanks alone compiles
    // to no statement, which also leaves prepared() false.
    if (sqlite3_prepare_v2(database.handle(), sql.data(), int(sql.size()), &statement_, &tail) !=
        SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        return;
    }
    // One statement only: a text with more is refused whole.
    const char* end = sql.data() + sql.size();
    // The tail starts right after the first statement: a line break after the semicolon passes,
    // further SQL does not. It is copied to gain the terminating NUL that onlyBlanks relies on.
    if (tail && tail < end && !onlyBlanks(std::string(tail, end).c_str())) {
        LOG(ERROR) << "Refusing a statement text with more than one statement";
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

XerStatement::~XerStatement()
{
    sqlite3_finalize(statement_);
}

int XerStatement::parameterCount() const
{
    return statement_ ? sqlite3_bind_parameter_count(statement_) : 0;
}

// Parameters count from 1, whereas result columns count from 0.
bool XerStatement::bindText(int index, std::string_view text)
{
    return statement_ && sqlite3_bind_text(statement_, index, text.data(), int(text.size()),
                                           SQLITE_STATIC) == SQLITE_OK;
}

bool XerStatement::bindNull(int index)
{
    return statement_ && sqlite3_bind_null(statement_, index) == SQLITE_OK;
}

void XerStatement::clearBindings()
{
    if (statement_)
        sqlite3_clear_bindings(statement_);
}

void XerStatement::reset()
{
    if (statement_)
        sqlite3_reset(statement_);
}

XerStatement::Step XerStatement::step()
{
    if (!statement_)
        return Step::Error;
    switch (sqlite3_step(statement_)) {
        case SQLITE_ROW:
            return Step::Row;
        case SQLITE_DONE:
            return Step::Done;
        default:
            return Step::Error;
    }
}

// Without a statement each column reads as NULL, which keeps the text functions below from passing
// a null statement to SQLite.
bool XerStatement::isNull(int column) const
{
    return !statement_ || sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

// The view points into SQLite's memory and lasts only until the next step, reset or finalize. The
// bytes are fetched before the size, because fetching may convert the value and so change its
// length.
std::optional<std::string_view> XerStatement::text(int column) const
{
    if (isNull(column))
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    if (!bytes || size <= 0)
        return std::nullopt;
    return std::string_view(bytes, std::size_t(size));
}

wxString XerStatement::wxText(int column) const
{
    const std::optional<std::string_view> t = text(column);
    return t ? wxString::FromUTF8(t->data(), t->size()) : wxString();
}

std::string XerStatement::stdText(int column) const
{
    const std::optional<std::string_view> t = text(column);
    return t ? std::string(*t) : std::string();
}

bool isAcceptedXerName(std::string_view name)
{
    if (name.empty())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        // A digit is accepted anywhere but in first place: task2 passes, 2task does not.
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

// Nothing is escaped here, so the name must have passed isAcceptedXerName, which admits no quote
// character.
std::string quotedXerName(std::string_view name)
{
    return "\"" + std::string(name) + "\"";
}

}  // namespace qrvimp
