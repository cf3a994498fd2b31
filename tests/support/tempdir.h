// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <string>

#include <wx/string.h>

namespace qvtest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // `relative` below the folder, as a wxString.
    wxString at(const std::string& relative = "") const;

private:
    std::string path_;
};

}  // namespace qvtest
