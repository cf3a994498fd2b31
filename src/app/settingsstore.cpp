/*
 * Keeps the settings in two property trees, one for the user's values and one for the defaults.
 * load fills both, set changes only the user tree, get asks the user tree before the defaults, and
 * save writes the user tree back to the path that load remembered. Values are held as text and
 * converted when they are read.
 */
#include "app/settingsstore.h"

#include <sstream>

#include <glog/logging.h>
#include <wx/filename.h>
#include <boost/property_tree/xml_parser.hpp>

#include "app/xmldepth.h"
#include "base/text.h"
#include "platform/safefile.h"

namespace pt = boost::property_tree;

namespace {

// An indent count of 0 adds no indentation; the encoding named matches the UTF-8 text that set
// stores for a wxString.
pt::xml_writer_settings<std::string> writerSettings()
{
    return pt::xml_writer_make_settings<std::string>(' ', 0, "utf-8");
}

}  // namespace

void SettingsStore::load(const wxString& userDataDir)
{
    // Remembered before reading, so save has its target even when no file exists yet. Clearing the
    // user tree keeps values of an earlier load from surviving.
    filePath_ = wxFileName(userDataDir, kFileName).GetFullPath();
    user_.clear();

    std::string text;
    std::string error;
    switch (qrv::readFileLimited(filePath_, kMaxFileBytes, text, &error)) {
        case qrv::ReadStatus::NotFound:
            break;
        case qrv::ReadStatus::TooLarge:
        case qrv::ReadStatus::Failed:
            LOG(WARNING) << "Cannot read the settings file: " << error << "; using the defaults";
            break;
        case qrv::ReadStatus::Ok:
            // Checked before parsing because the parser recurses into nested elements: a file
            // within the size limit could still hold some 300,000 nested "<a>" tags and exhaust
            // the stack, which the catch below could not handle.
            if (!xmlNestingWithin(text, kMaxDepth)) {
                LOG(WARNING) << "The settings file '" << qrv::toUtf8(filePath_)
                             << "' is malformed or nests deeper than " << kMaxDepth
                             << " elements; using the defaults";
                break;
            }
            try {
                std::istringstream in(text);
                pt::read_xml(in, user_);
            } catch (const pt::ptree_error& e) {
                // A file counts whole or not at all, so nothing of a failed parse may answer a
                // key.
                user_.clear();
                LOG(WARNING) << "Cannot read the settings file '" << qrv::toUtf8(filePath_)
                             << "': " << e.what() << "; using the defaults";
            }
            break;
    }
    // Every outcome above leads here, so the defaults are there whatever became of the file.
    fillDefaults();
}

void SettingsStore::fillDefaults()
{
    defaults_.clear();
    defaults_.put("settings.version", 1);
    defaults_.put("editor.row_1.visible", true);
    defaults_.put("editor.row_2.visible", true);
    defaults_.put("editor.row_3.visible", true);
    defaults_.put("editor.row_4.visible", true);
    defaults_.put("editor.buttons.visible", false);
    defaults_.put("developer.tools.enable", false);
    defaults_.put("importer.p3.projects_path", "C:\\P3\\PROJECTS");
    defaults_.put("importer.suretrak.projects_path", "C:\\My Documents\\SureTrak\\Projects");
    defaults_.put("importer.btrieve.client_library", "");
    // The maker's servers: off until a host is given.
    defaults_.put("update.host", "");
    // Numbers can be given as text, since each value is stored as text anyway.
    defaults_.put("update.port", "80");
    defaults_.put("update.path", "/version_info.php?format=yaml");
    defaults_.put("report.host", "");
    defaults_.put("report.port", "80");
    // The page setup new project windows print with (millimetres; paper
    // empty for the toolkit's default; orientation 2 landscape).
    defaults_.put("print.paper", "");
    defaults_.put("print.orientation", "2");
    defaults_.put("print.margin_left", "6");
    defaults_.put("print.margin_top", "13");
    defaults_.put("print.margin_right", "6");
    defaults_.put("print.margin_bottom", "13");
}

bool SettingsStore::save() const
{
    std::ostringstream out;
    pt::write_xml(out, user_, writerSettings());
    std::string error;
    // The whole text is formatted in memory before the file is touched. A formatting failure skips
    // the write and leaves the error text empty, which the log line relies on.
    if (!out || !qrv::writeFileReplacing(filePath_, out.str(), &error)) {
        LOG(ERROR) << "Cannot save the settings: " << (error.empty() ? "formatting failed" : error);
        return false;
    }
    return true;
}

template <typename T>
std::optional<T> SettingsStore::get(const std::string& key) const
{
    // A missing key and a value that does not convert both give nothing here: with "maybe" stored
    // for "editor.row_1.visible", get<bool> falls through to the default, true.
    if (const boost::optional<T> value = user_.get_optional<T>(key))
        return *value;
    if (const boost::optional<T> value = defaults_.get_optional<T>(key))
        return *value;
    LOG(WARNING) << "No default value for settings key '" << key << "'";
    return std::nullopt;
}

// These match the extern declarations in the header; another type needs a line in both places, as
// the template's body is visible only here.
template std::optional<bool> SettingsStore::get<bool>(const std::string&) const;
template std::optional<std::string> SettingsStore::get<std::string>(const std::string&) const;

// Goes through the std::string form, which also logs the warning for an unknown key, and decodes
// the UTF-8 afterwards.
template <>
std::optional<wxString> SettingsStore::get<wxString>(const std::string& key) const
{
    if (const std::optional<std::string> value = get<std::string>(key))
        return qrv::fromUtf8(*value);
    return std::nullopt;
}

void SettingsStore::set(const std::string& key, const wxString& value)
{
    user_.put(key, qrv::toUtf8(value));
}
