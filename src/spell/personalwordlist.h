// The user's own words that count as correctly spelled besides the
// dictionaries: one word a line in a file of the user's data folder.
#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

class PersonalWordList {
public:
    enum class LoadResult { Loaded, Missing, Failed };

    // The name of the word file in the user's data folder.
    static constexpr const char* kFileName = ".wxSpellCheckerPersonalDictionary";
    // Larger files are refused rather than read into memory.
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

    explicit PersonalWordList(const wxString& path = wxString()) : path_(path) {}

    bool contains(const wxString& word) const;
    // Appends the word (an equal one may be there already) and sorts the
    // list by the words' UTF-8 bytes.
    void add(const wxString& word);
    // Removes the first equal word; nothing when there is none.
    void remove(const wxString& word);
    std::vector<wxString> words() const { return words_; }

    const wxString& path() const { return path_; }
    void setPath(const wxString& path) { path_ = path; }

    // Replaces the list by the file's words, in the file's order: each line
    // trimmed, blank lines and ";" lines skipped; text that is not UTF-8 is
    // read as Windows-1252. A missing file leaves the list as it was. A
    // file that cannot be read (not a regular file, larger than
    // kMaxFileBytes, holding bytes that are no text) is Failed and leaves
    // the list too. `error` says why a file could not be read.
    LoadResult load(std::string* error = nullptr);
    // Writes every word with CR LF through a temporary file renamed over
    // the old one, so a failure leaves the old file whole.
    bool save(std::string* error = nullptr) const;

private:
    std::vector<wxString> words_;
    wxString path_;
};
