/*
 * Helpers for writing an export: finding the schedule, putting the finished bytes on disk, and
 * turning numbers and text into file fields. A project without a schedule throws, whereas a failed
 * write is shown and returned as false. The number helpers use std::to_chars, so the locale cannot
 * change the decimal point, and the text helpers count UTF-8 characters, not bytes.
 */
#include "imex/exportfile.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include <glog/logging.h>

#include "base/legacytext.h"
#include "base/notifier.h"
#include "base/text.h"
#include "layout/layoutdata.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "projectfile/safereplace.h"

namespace qrvexp {

Storepoint& exportedStorepoint(ProjectData* project)
{
    LayoutData* layout = project ? project->activeLayout() : nullptr;
    if (!layout || !layout->storepoint() || !layout->storepoint()->activityManager())
        throw std::runtime_error("Export failure: The project has no storepoint to export");
    return *layout->storepoint();
}

ActivityManager& exportedSchedule(ProjectData* project)
{
    // exportedStorepoint has already thrown if the activity manager is null, so the dereference
    // holds.
    return *exportedStorepoint(project).activityManager();
}

// Through the project file's safe replace: an export never leaves a file
// half written, and a target the user made read-only is refused with
// "Export Error" rather than replaced behind the user's back.
bool writeExportFile(const wxString& path, const std::string& bytes)
{
    wxString error;
    const boost::filesystem::path target(std::string(path.fn_str()));
    if (replaceFileSafely(target, bytes, nullptr, error))
        return true;
    // The message is shown here, so a caller can pass the false on without showing another.
    LOG(ERROR) << "Export to " << qrv::toUtf8(path) << " failed: " << qrv::toUtf8(error);
    qrv::showMessage("Could not write the specified file.\n\n" + error, "Export Error",
                     wxOK | wxICON_ERROR);
    return false;
}

std::string fixedText(double value, int decimals)
{
    // Minus zero and the values that round to it are written as zero.
    if (value == 0.0 || std::fabs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0.0;
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    return std::string(buffer, end);
}

std::string generalText(double value)
{
    // Minus zero compares equal to 0.0, so this assignment drops its sign.
    if (value == 0.0)
        value = 0.0;
    char buffer[64];
    // Six significant digits: 1234567 comes out as 1.23457e+06.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    if (error != std::errc())
        return "0";
    return std::string(buffer, end);
}

namespace {

std::size_t characterCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < utf8.size(); ++count) {
        const std::size_t length = qrv::utf8SequenceLength(utf8, at);
        // A length of 0 still advances one byte and counts as a character, so the loop cannot
        // stall.
        at += length ? length : 1;
    }
    return count;
}

}  // namespace

std::string padded(std::string_view utf8, std::size_t width, bool left)
{
    const std::size_t count = characterCount(utf8);
    // Text wider than the field is returned whole; cutting is left to firstCharacters.
    if (count >= width)
        return std::string(utf8);
    const std::string blanks(width - count, ' ');
    return left ? std::string(utf8) + blanks : blanks + std::string(utf8);
}

std::string firstCharacters(std::string_view utf8, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t taken = 0; at < utf8.size() && taken < count; ++taken) {
        const std::size_t length = qrv::utf8SequenceLength(utf8, at);
        at += length ? length : 1;
    }
    // The offset has moved by whole sequences, so a two-byte letter is not split.
    return std::string(utf8.substr(0, at));
}

}  // namespace qrvexp
