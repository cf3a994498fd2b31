#include "app/xmldepth.h"

namespace {

// Skips past `terminator` starting at `pos`; npos when it never comes.
size_t skipPast(std::string_view xml, size_t pos, std::string_view terminator)
{
    const size_t at = xml.find(terminator, pos);
    return at == std::string_view::npos ? at : at + terminator.size();
}

// Skips the rest of a start tag from `pos` (after its name) to just past its
// '>', stepping over quoted attribute values. Sets `empty` for "/>".
size_t skipTag(std::string_view xml, size_t pos, bool& empty)
{
    char quote = 0;
    for (; pos < xml.size(); ++pos) {
        const char c = xml[pos];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            empty = pos > 0 && xml[pos - 1] == '/';
            return pos + 1;
        }
    }
    return std::string_view::npos;
}

}  // namespace

bool xmlNestingWithin(std::string_view xml, int maxDepth)
{
    int depth = 0;
    size_t pos = 0;
    while ((pos = xml.find('<', pos)) != std::string_view::npos) {
        const std::string_view rest = xml.substr(pos);
        if (rest.substr(0, 4) == "<!--") {
            pos = skipPast(xml, pos + 4, "-->");
        } else if (rest.substr(0, 9) == "<![CDATA[") {
            pos = skipPast(xml, pos + 9, "]]>");
        } else if (rest.substr(0, 2) == "<?") {
            pos = skipPast(xml, pos + 2, "?>");
        } else if (rest.substr(0, 2) == "<!") {
            bool ignored = false;
            pos = skipTag(xml, pos + 2, ignored);
        } else if (rest.substr(0, 2) == "</") {
            --depth;
            pos = skipPast(xml, pos + 2, ">");
        } else {
            bool empty = false;
            pos = skipTag(xml, pos + 1, empty);
            if (!empty && ++depth > maxDepth)
                return false;
        }
        if (pos == std::string_view::npos)
            return false;
    }
    return true;
}
