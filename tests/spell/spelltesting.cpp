/*
 * Puts dictionary and word files on disk for the tests and reads them back byte for byte, in
 * binary mode so that line ends survive. Writers create the folder first, parents included. A
 * missing file reads as empty.
 */
#include "spelltesting.h"

#include <fstream>
#include <iterator>

#include <wx/filefn.h>
#include <wx/filename.h>

namespace spelltest {

const char* const kSystemFolder = "/usr/share/hunspell";

void writeFile(const wxString& path, const std::string& bytes)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::ofstream out(static_cast<const char*>(path.fn_str()), std::ios::binary);
    out << bytes;
}

std::string readFile(const wxString& path)
{
    std::ifstream in(static_cast<const char*>(path.fn_str()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void copyEnglish(const wxString& folder, bool withWords)
{
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString system = kSystemFolder;
    wxCopyFile(system + "/en_US.aff", folder + "/en_US.aff");
    // Without the words, only the affix half of the pair is copied.
    if (withWords)
        wxCopyFile(system + "/en_US.dic", folder + "/en_US.dic");
}

}  // namespace spelltest
