/*
 * Keeps the user's words in a vector and moves them between memory and a text file. Lookups scan
 * from the front, so they work in the file's order as well as in sorted order. Loading replaces
 * the vector only after the whole file is parsed, and saving writes it as it stands, duplicates
 * included.
 */
#include "spell/personalwordlist.h"

#include <algorithm>

#include "base/legacytext.h"
#include "platform/safefile.h"

bool PersonalWordList::contains(const wxString& word) const
{
    return std::find(words_.begin(), words_.end(), word) != words_.end();
}

void PersonalWordList::add(const wxString& word)
{
    words_.push_back(word);
    // Sorts the whole list, because load leaves the words in file order. Bytes are compared
    // unsigned, so "é" (C3 A9) sorts after "z" (7A); as signed chars it would come first.
    std::stable_sort(words_.begin(), words_.end(), [](const wxString& a, const wxString& b) {
        const wxScopedCharBuffer ua = a.utf8_str();
        const wxScopedCharBuffer ub = b.utf8_str();
        return std::lexicographical_compare(
            reinterpret_cast<const unsigned char*>(ua.data()),
            reinterpret_cast<const unsigned char*>(ua.data()) + ua.length(),
            reinterpret_cast<const unsigned char*>(ub.data()),
            reinterpret_cast<const unsigned char*>(ub.data()) + ub.length());
    });
}

void PersonalWordList::remove(const wxString& word)
{
    const auto it = std::find(words_.begin(), words_.end(), word);
    if (it != words_.end())
        words_.erase(it);
}

PersonalWordList::LoadResult PersonalWordList::load(std::string* error)
{
    std::string bytes;
    switch (qrv::readFileLimited(path_, kMaxFileBytes, bytes, error)) {
        case qrv::ReadStatus::Ok:
            break;
        case qrv::ReadStatus::NotFound:
            return LoadResult::Missing;
        default:
            return LoadResult::Failed;
    }
    // A word file is text; one with NUL bytes is some other file, which a
    // save would destroy.
    if (bytes.find('\0') != std::string::npos) {
        if (error)
            *error = "the file holds bytes that are not text";
        return LoadResult::Failed;
    }
    // Word files of older versions may hold 8-bit Windows text.
    const wxString text = qrv::textFromFile(bytes);
    std::vector<wxString> words;
    size_t start = 0;
    // At start == length one last empty line is read and skipped, so an empty file loads as an
    // empty list.
    while (start <= text.length()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == wxString::npos)
            end = text.length();
        wxString line = text.Mid(start, end - start);
        line.Trim(false).Trim(true);
        if (!line.empty() && line != ";")
            words.push_back(line);
        // CR LF counts as one line end.
        if (end < text.length() && text[end] == '\r' && end + 1 < text.length() &&
            text[end + 1] == '\n')
            ++end;
        // With "a\r\nb", end is 1, moves to 2 over the LF, and the next line starts at 3.
        start = end + 1;
    }
    words_ = std::move(words);
    return LoadResult::Loaded;
}

bool PersonalWordList::save(std::string* error) const
{
    std::string bytes;
    // The output is UTF-8 whatever encoding was read, so a Windows-1252 file is converted by its
    // first save.
    for (const wxString& word : words_) {
        const wxScopedCharBuffer utf8 = word.utf8_str();
        bytes.append(utf8.data(), utf8.length());
        bytes += "\r\n";
    }
    return qrv::writeFileReplacing(path_, bytes, error);
}
