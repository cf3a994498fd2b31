#include "projectfile/backupname.h"

#include <boost/filesystem/operations.hpp>
#include <boost/format.hpp>

#include "projectfile/filebytes.h"

namespace fs = boost::filesystem;

namespace {

// Enough for any folder a person keeps; bounds the search.
constexpr int kMaxBackupNumber = 10000;

}  // namespace

fs::path backupPath(const fs::path& file, int number)
{
    const std::string stem = file.stem().string();
    const std::string extension = file.extension().string();
    const std::string name =
        number == 0 ? (boost::format("%s.backup%s") % stem % extension).str()
                    : (boost::format("%s.backup%d%s") % stem % number % extension).str();
    return file.parent_path() / name;
}

bool makeBackupCopy(const fs::path& file, fs::path& backup, wxString& error)
{
    for (int number = 0; number <= kMaxBackupNumber; ++number) {
        const fs::path candidate = backupPath(file, number);
        boost::system::error_code ec;
        if (fs::exists(fs::symlink_status(candidate, ec)))
            continue;
        // Fails rather than overwrite, should the name be taken meanwhile.
        fs::copy_file(file, candidate, fs::copy_options::none, ec);
        if (!ec) {
            backup = candidate;
            return true;
        }
        if (ec == boost::system::errc::file_exists)
            continue;
        // The name was free before the copy: what is there now is a partial copy.
        boost::system::error_code ignored;
        fs::remove(candidate, ignored);
        error = wxString::Format("Could not copy %s to %s: %s.", displayPath(file),
                                 displayPath(candidate), ec.message());
        return false;
    }
    error = wxString::Format("Could not find a free backup name for %s.", displayPath(file));
    return false;
}
