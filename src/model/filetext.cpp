#include "model/filetext.h"

#include <cstring>

wxString withDefaultExtension(const wxString& path, const wxString& extension)
{
    if (extension.empty())
        return path;

    // Worked on the wxString itself rather than on a narrow file system
    // path, so that names outside the locale's code page survive.
    const size_t slash = path.find_last_of('/');
    const wxString name = slash == wxString::npos ? path : path.substr(slash + 1);
    const bool hasExtension =
        !name.empty() && name != "." && name != ".." && name.find('.') != wxString::npos;
    if (hasExtension)
        return path;
    return extension[0] == '.' ? path + extension : path + "." + extension;
}

std::string trimmedFieldText(const char* chars, int length)
{
    if (chars == nullptr)
        return std::string();
    const size_t size =
        length > 0 ? strnlen(chars, static_cast<size_t>(length)) : std::strlen(chars);

    size_t end = size;
    while (end > 0 && chars[end - 1] == ' ')
        --end;
    size_t begin = 0;
    while (begin < end && chars[begin] == ' ')
        ++begin;
    return std::string(chars + begin, end - begin);
}
