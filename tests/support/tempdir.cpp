/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it, contents
 * included, in the destructor.
 */
#include "tempdir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace qvtest {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qvtest-XXXXXX").string();
    // mkdtemp overwrites the six X's with the name it chose, so it needs a writable,
    // null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = name.data();
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

wxString TempDir::at(const std::string& relative) const
{
    return wxString::FromUTF8(relative.empty() ? path_ : path_ + "/" + relative);
}

}  // namespace qvtest
