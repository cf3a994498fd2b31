#include "projectfile/projectfilereader.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include <glog/logging.h>

#include "base/legacytext.h"
#include "base/text.h"
#include "projectfile/filebytes.h"
#include "projectfile/fileheader.h"
#include "projectfile/parallelread.h"
#include "projectfile/xmllistparse.h"
#include "projectfile/zlibcodec.h"

namespace {

// Below this size a text is parsed on one thread: starting the others
// would cost more than they save.
constexpr size_t kParallelXmlBytes = size_t(4) << 20;

void progressStep(ProjectFileProgress* progress, const char* text)
{
    if (progress)
        progress->step(text);
}

// Text from a damaged file, short enough for a message.
wxString quoted(const wxString& text)
{
    constexpr size_t kShown = 24;
    return "\"" + (text.length() > kShown ? text.Left(kShown) + "..." : text) + "\"";
}

// Takes `version` as the file's version and tells whether it may be read.
// `named` is the text the file gives for it, when it gives one: text that
// is no version number leaves the version empty.
bool acceptVersion(ProjectFileContents& file, const QuorviaVersion& version,
                   const std::optional<wxString>& named)
{
    file.version = version;
    file.versionRead = true;
    if (version.text().empty()) {
        // A file that names no version, or text that is no version number,
        // is damaged: it says nothing of the program that made it, so it is
        // neither an old nor a newer file.
        file.flags = VersionFlags();
        if (named && !named->empty())
            file.error = wxString::Format(
                "The file's format version %s is damaged: it is no version number.",
                quoted(*named));
        else
            file.error = "The file names no format version.";
        return false;
    }
    file.flags = VersionFlags::of(version);
    if (file.flags.newerVersion) {
        file.error = wxString::Format(
            "The file has format version %s; it was made by a later version of this program, "
            "which reads versions up to %s.",
            version.text(), fileversion::written().text());
        return false;
    }
    if (file.flags.legacyVersion || version < fileversion::deprecated()) {
        file.error = wxString::Format(
            "The file has format version %s, which is no longer supported; the oldest version "
            "read is %s.",
            version.text(), fileversion::deprecated().text());
        return false;
    }
    return true;
}

// A file without header is XML from its first byte: past a byte order mark
// and white space comes "<". Anything else (another program's file, a
// header line damaged beyond recognition) is no project file at all.
bool beginsLikeXml(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    const size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && bytes[first] == '<';
}

// Whether XML that does not parse was cut short: a project file's XML
// ends with the root's end tag, and a cut leaves the parser stopped on the
// last line or past the end (where it names no line). Text without the
// root's start is no cut project file but damage of another kind.
bool cutShort(const std::string& text, int errorRow)
{
    const size_t last = text.find_last_not_of(" \t\r\n");
    if (last == std::string::npos || text.find("<project") == std::string::npos)
        return false;
    const std::string_view end = "</project>";
    if (last + 1 >= end.size() &&
        std::string_view(text).substr(last + 1 - end.size(), end.size()) == end)
        return false;
    const int lastLine = 1 + int(std::count(text.begin(), text.begin() + last, '\n'));
    return errorRow <= 0 || errorRow >= lastLine;
}

}  // namespace

bool parseProjectXml(std::string text, TiXmlDocument& document, const XmlShapeLimits& limits,
                     int firstLine, wxString& error)
{
    text = qrv::utf8WithCp1252Fallback(std::move(text));
    // A large text's long lists are parsed on several threads.
    const unsigned threads = readerThreads();
    XmlListSearch lists;
    const bool parallel = threads > 1 && text.size() >= kParallelXmlBytes;
    const XmlShape shape = measureXmlShape(text, limits, parallel ? &lists : nullptr);
    if (!shape.withinLimits) {
        if (shape.depth > limits.maxDepth)
            error = wxString::Format(
                "The file's XML nests elements more than %d deep; it is damaged or not a "
                "project file.",
                limits.maxDepth);
        else
            error = wxString::Format(
                "An element of the file's XML has more than %d attributes; the file is "
                "damaged or not a project file.",
                limits.maxAttributes);
        return false;
    }
    // Without a tab size the parser keeps no line and column for every node
    // it reads, which is a good part of its work on a large file; only an
    // error needs them, so a text in error is parsed again to place it.
    document.SetTabSize(0);
    if (parallel && parseXmlWithLists(text, lists.lists, document, threads))
        return true;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error()) {
        TiXmlDocument placed;
        placed.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
        const TiXmlDocument& report = placed.Error() ? placed : document;
        if (cutShort(text, report.ErrorRow()))
            error = "The file ends before its XML is complete, as a file cut short does.";
        else
            error = wxString::Format("The file's XML is not well formed: %s (line %d, column %d).",
                                     qrv::fromUtf8(report.ErrorDesc() ? report.ErrorDesc() : ""),
                                     report.ErrorRow() + firstLine - 1, report.ErrorCol());
        return false;
    }
    return true;
}

ProjectFileContents readProjectFileBytes(std::string bytes, const ProjectFileLimits& limits,
                                         ProjectFileProgress* progress)
{
    ProjectFileContents file;
    const size_t lineEnd = bytes.find('\n');
    const std::string_view firstLine = std::string_view(bytes).substr(0, lineEnd);
    const bool hasHeader = isHeaderLine(firstLine);

    std::string xml;
    int xmlFirstLine = 1;
    if (hasHeader) {
        file.hasHeader = true;
        if (!acceptVersion(file, headerVersion(firstLine), headerVersionText(firstLine)))
            return file;
        file.compressed = headerCompression(firstLine);
        bytes.erase(0, lineEnd == std::string::npos ? bytes.size() : lineEnd + 1);
        if (file.compressed) {
            progressStep(progress, "Decompressing and parsing contents");
            if (!inflateBounded(bytes, limits.maxXmlBytes, xml, file.error))
                return file;
            bytes = std::string();
        } else {
            xml = std::move(bytes);
            xmlFirstLine = 2;
        }
    } else {
        if (bytes.empty()) {
            file.error = "The file is empty.";
            return file;
        }
        if (firstLine.substr(0, 7) == "QVX!!!!") {
            file.error = "The file's header line is damaged.";
            return file;
        }
        if (!beginsLikeXml(bytes)) {
            file.error =
                "The file is not a project file: it begins neither with a project file header "
                "nor with XML.";
            return file;
        }
        xml = std::move(bytes);
    }
    if (!file.compressed) {
        progressStep(progress, "Parsing file");
        if (xml.size() > limits.maxXmlBytes) {
            file.error = wxString::Format("The file's XML is larger than the limit of %s.",
                                          sizeText(limits.maxXmlBytes));
            return file;
        }
    }

    auto document = std::make_unique<TiXmlDocument>();
    if (!parseProjectXml(std::move(xml), *document, limits.shape, xmlFirstLine, file.error))
        return file;

    TiXmlElement* root = document->FirstChildElement("project");
    if (!root) {
        // XML without any element ends inside its declaration.
        file.error = document->RootElement()
                         ? "The file holds no \"project\" element."
                         : "The file ends before its XML is complete, as a file cut short does.";
        return file;
    }

    // The root's version, when it is version text, overrides the header's.
    const char* rootVersion = root->Attribute("version");
    const std::optional<wxString> rootText =
        rootVersion ? std::optional<wxString>(qrv::fromUtf8(rootVersion)) : std::nullopt;
    QuorviaVersion version = file.version;
    version.set(rootText.value_or(wxString()));
    if (!acceptVersion(file, version, rootText))
        return file;

    file.document = std::move(document);
    file.root = root;
    return file;
}

ProjectFileContents readProjectFile(const boost::filesystem::path& path,
                                    const ProjectFileLimits& limits, ProjectFileProgress* progress)
{
    std::string bytes;
    wxString error;
    if (!readFileBytes(path, limits.maxFileBytes, bytes, error)) {
        ProjectFileContents file;
        file.error = error;
        return file;
    }
    progressStep(progress, "Reading file");
    return readProjectFileBytes(std::move(bytes), limits, progress);
}
