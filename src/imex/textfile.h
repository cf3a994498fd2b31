// Whether a file chosen for one of the text imports (activity CSV, XER,
// MPX) is text at all. A file of another kind (an image, an archive, a
// program, text saved as UTF-16) read line by line as text makes activities
// of junk, or an empty project, without a word; it is refused instead.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>

namespace qrvimp {

// How much of a file is looked at: enough for any file of another kind to
// show itself in its first lines.
constexpr std::size_t kTextSniffBytes = 64 * 1024;

// The line (from 1) that shows the stream is no text, or nothing when it
// reads as text. No text of these formats holds a NUL byte, and none holds
// control characters (other than tab, line and page breaks, the old
// end-of-file mark and escape) in more than one byte in a hundred; a
// single stray one in a real file is let through. Reads at most
// kTextSniffBytes.
std::optional<std::size_t> binaryLine(std::istream& in);

// What the user is told of a file whose line `line` shows it is no text.
std::string notTextMessage(std::size_t line);

// That message for the file at `path` when it is no text; nothing for a
// text file, and for one that cannot be opened (that is reported where it
// is read).
std::optional<std::string> notTextFile(const std::string& path);

// What the user is told of a file that holds nothing but blanks and line
// ends.
extern const char* const kEmptyFileMessage;

// Whether the stream holds nothing but blanks and line ends (read from its
// start; at most kTextSniffBytes are looked at when it holds more).
bool isBlank(std::istream& in);

// What is wrong with a file chosen as MS Project XML before the XML parser
// sees it: empty, no text, or text that does not begin as XML does (a file
// of another format, named where its first bytes show which). Text saved
// as UTF-16 is XML's own and is let through. Nothing when it may be XML,
// or cannot be opened.
std::optional<std::string> notXmlFile(const std::string& path);

// The same for a file chosen as MPX: empty, no text, or text that does not
// begin with "MPX".
std::optional<std::string> notMpxFile(const std::string& path);

// The same for a file chosen as an activity list (CSV): no text, or text
// whose first bytes show a file of another format (XML, XER, MPX), whose
// lines would become activities named by its markup. Nothing for a list,
// for an empty file (the import tells it holds no lines) and for one that
// cannot be opened.
std::optional<std::string> notCsvFile(const std::string& path);

}  // namespace qrvimp
