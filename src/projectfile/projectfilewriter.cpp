/*
 * Turns a project into the bytes of a project file and puts them in place of the old file. The
 * document is built, printed and packed in memory, and only then does the save turn to the disk
 * for the backup, the replacement and the clean-up. The new file is checked with the reader's own
 * code, so the writing and reading sides must change together.
 */
#include "projectfile/projectfilewriter.h"

#include <chrono>
#include <exception>

#include <glog/logging.h>
#include <boost/filesystem/operations.hpp>

#include "base/legacytext.h"
#include "base/text.h"
#include "projectfile/backupname.h"
#include "projectfile/filebytes.h"
#include "projectfile/fileheader.h"
#include "projectfile/fileversion.h"
#include "projectfile/safereplace.h"
#include "projectfile/zlibcodec.h"

namespace fs = boost::filesystem;

std::unique_ptr<TiXmlDocument> buildProjectDocument(const ProjectWriter& writer)
{
    auto document = std::make_unique<TiXmlDocument>();
    document->LinkEndChild(new TiXmlDeclaration("1.0", "utf8", "yes"));
    auto root = std::make_unique<TiXmlElement>("project");
    root->SetAttribute("version", qrv::toUtf8(fileversion::written().text()));
    if (writer)
        writer(*root);
    // The document owns the root from here on; until then the unique_ptr frees it should `writer`
    // throw.
    document->LinkEndChild(root.release());
    return document;
}

std::string printProjectDocument(const TiXmlDocument& document, bool indented)
{
    TiXmlPrinter printer;
    if (indented)
        printer.SetIndent("    ");
    else
        printer.SetStreamPrinting();
    document.Accept(&printer);
    return printer.Str();
}

std::string projectFileBytes(const std::string& xml, ProjectFileForm form)
{
    // Without a header the reader has only the root's "version" attribute to judge the file by.
    if (form == ProjectFileForm::Plain || form == ProjectFileForm::Indented)
        return xml;
    // The header stays outside the deflated data, since the reader cuts at the first line break
    // and judges the version before it inflates the rest.
    return writeHeaderLine(fileversion::written(), true) + deflateZlib(xml);
}

bool writeProjectFile(const fs::path& path, ProjectFileForm form, const ProjectWriter& writer,
                      wxString& error, const ProjectFileLimits& limits)
{
    const auto started = std::chrono::steady_clock::now();

    std::string bytes;
    try {
        const std::unique_ptr<TiXmlDocument> document = buildProjectDocument(writer);
        const std::string xml = printProjectDocument(*document, form == ProjectFileForm::Indented);
        // Text reaches the document as UTF-8; anything else is a fault of
        // the writer that made it, and would be read back as Windows-1252.
        if (!qrv::isValidUtf8(xml))
            LOG(WARNING) << "The project document holds text that is not UTF-8";
        bytes = projectFileBytes(xml, form);
    } catch (const std::exception& e) {
        error = wxString::Format("The project could not be written: %s", qrv::fromUtf8(e.what()));
        return false;
    } catch (...) {
        error = "The project could not be written.";
        return false;
    }

    fs::path target;
    if (!resolveSaveTarget(path, target, error))
        return false;

    fs::path backup;
    boost::system::error_code ec;
    // symlink_status does not follow a link, so a dangling one still counts as existing and is
    // refused below as no regular file.
    const bool existed = fs::exists(fs::symlink_status(target, ec));
    if (existed) {
        if (!fs::is_regular_file(target, ec)) {
            error = wxString::Format("%s is not a regular file.", displayPath(target));
            return false;
        }
        if (!makeBackupCopy(target, backup, error))
            return false;
    }

    // `limits` binds the save too: in plain form, with the default of 1 << 30, an XML text of
    // 1073741825 bytes fails here.
    const ReadBackCheck opens = [&limits](const std::string& readBack, wxString& why) {
        const ProjectFileContents file = readProjectFileBytes(readBack, limits);
        if (file.ok())
            return true;
        why = "The written file does not open again: " + file.error;
        return false;
    };
    if (!replaceFileSafely(target, bytes, opens, error)) {
        if (existed)
            LOG(WARNING) << "Save failed; the backup " << backup.string() << " is kept";
        return false;
    }

    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    LOG(INFO) << "Time to serialize: " << static_cast<long>(elapsed.count()) << "ms";

    // The new file is already in place, so a backup that cannot be removed does not fail the save.
    if (existed && !fs::remove(backup, ec))
        LOG(WARNING) << "Could not remove the backup " << backup.string() << ": " << ec.message();
    return true;
}
