#include "projectfile/fileheader.h"

#include <glog/logging.h>

#include "base/asciitext.h"

namespace {

const char kHeaderStart[] = "QVX!!!!";
const char kHeaderEnd[] = "!!!!XVQ";

// The text of a "NAME=" field up to the next "|", or nothing when the line
// has no such field.
bool headerField(std::string_view line, const char* name, std::string& value)
{
    const size_t at = line.find(name);
    if (at == std::string_view::npos)
        return false;
    const size_t begin = at + std::char_traits<char>::length(name);
    const size_t end = line.find('|', begin);
    value = std::string(
        line.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
    return true;
}

}  // namespace

bool isHeaderLine(std::string_view line)
{
    const size_t startLength = sizeof kHeaderStart - 1;
    const size_t endLength = sizeof kHeaderEnd - 1;
    return line.size() >= startLength && line.size() >= endLength &&
           line.compare(0, startLength, kHeaderStart) == 0 &&
           line.compare(line.size() - endLength, endLength, kHeaderEnd) == 0;
}

std::optional<wxString> headerVersionText(std::string_view line)
{
    std::string value;
    if (!headerField(line, "VERSION=", value))
        return std::nullopt;
    // Version text is ASCII; other bytes are taken one by one so that they
    // make the text invalid instead of vanishing in a failed conversion.
    return wxString::From8BitData(value.data(), value.size());
}

QuorviaVersion headerVersion(std::string_view line)
{
    const std::optional<wxString> text = headerVersionText(line);
    return text ? QuorviaVersion(*text) : QuorviaVersion();
}

bool headerCompression(std::string_view line)
{
    std::string value;
    if (headerField(line, "COMPRESSION=", value)) {
        while (!value.empty() && qrv::isAsciiSpace(value.back()))
            value.pop_back();
        if (value == "yes")
            return true;
        if (value == "no")
            return false;
    }
    LOG(ERROR) << "Couldn't extract compression from header string";
    return false;
}

std::string writeHeaderLine(const QuorviaVersion& version, bool compressed)
{
    std::string line = "QVX!!!!|VERSION=";
    line += version.text().utf8_str().data();
    line += "|COMPRESSION=";
    line += compressed ? "yes" : "no";
    line += "|!!!!XVQ\n";
    return line;
}
