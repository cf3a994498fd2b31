#include "imex/textfile.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <vector>

namespace qrvimp {

namespace {

// Control characters text files of these formats do not hold: all below
// the blank but tab, line feed, vertical tab, form feed, carriage return,
// SUB (the old end-of-file mark) and escape. DEL (127) stays text: MPX
// notes break their lines with it.
bool isStrayControl(unsigned char c)
{
    return c < 0x20 && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r' && c != 0x1A &&
           c != 0x1B;
}

bool isBlankByte(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Puts `in` back at its first byte, past a UTF-8 byte order mark.
void rewindPastByteOrderMark(std::istream& in)
{
    in.clear();
    in.seekg(0);
    std::string start(3, '\0');
    in.read(start.data(), 3);
    if (start != "\xEF\xBB\xBF") {
        in.clear();
        in.seekg(0);
    }
}

// What the first bytes of a text file, after a UTF-8 byte order mark and
// blanks, show it to be, to name it to a user who chose it as another kind.
enum class TextKind { Unknown, Xml, Xer, Mpx };

// The first six bytes of a text after a UTF-8 byte order mark and blanks.
std::string headOfText(std::istream& in)
{
    rewindPastByteOrderMark(in);
    std::string head;
    for (int c; head.size() < 6 && (c = in.get()) != EOF;) {
        if (head.empty() && isBlankByte(static_cast<unsigned char>(c)))
            continue;
        head.push_back(static_cast<char>(c));
    }
    return head;
}

TextKind kindOfText(std::istream& in)
{
    const std::string head = headOfText(in);
    if (!head.empty() && head[0] == '<')
        return TextKind::Xml;
    if (head == "ERMHDR")
        return TextKind::Xer;
    if (head.compare(0, 3, "MPX") == 0)
        return TextKind::Mpx;
    return TextKind::Unknown;
}

const char* nameOf(TextKind kind)
{
    switch (kind) {
        case TextKind::Xml:
            return "an XML document, such as an MS Project XML file";
        case TextKind::Xer:
            return "an XER file";
        case TextKind::Mpx:
            return "an MPX file";
        default:
            return "";
    }
}

}  // namespace

std::optional<std::size_t> binaryLine(std::istream& in)
{
    std::vector<char> bytes(kTextSniffBytes);
    in.read(bytes.data(), std::streamsize(bytes.size()));
    const std::size_t size = std::size_t(in.gcount());
    std::size_t line = 1;
    std::size_t strays = 0;
    std::optional<std::size_t> firstStray;
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == 0)
            return line;
        if (isStrayControl(c)) {
            ++strays;
            if (!firstStray)
                firstStray = line;
        }
        if (c == '\n')
            ++line;
    }
    if (strays > 1 && strays * 100 > size)
        return firstStray;
    return std::nullopt;
}

std::string notTextMessage(std::size_t line)
{
    return "The file is not a text file: line " + std::to_string(line) +
           " holds binary data. It may be an image, an archive, a program or text saved as "
           "UTF-16; nothing was imported.";
}

const char* const kEmptyFileMessage = "The file is empty, so there is nothing to import.";

bool isBlank(std::istream& in)
{
    std::vector<char> bytes(kTextSniffBytes);
    in.read(bytes.data(), std::streamsize(bytes.size()));
    const std::size_t size = std::size_t(in.gcount());
    for (std::size_t i = 0; i < size; ++i)
        if (!isBlankByte(static_cast<unsigned char>(bytes[i])))
            return false;
    // More than the bytes looked at is no empty file.
    return size < bytes.size();
}

std::optional<std::string> notXmlFile(const std::string& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    if (isBlank(in))
        return std::string(kEmptyFileMessage);
    in.clear();
    in.seekg(0);
    char head[4] = {};
    in.read(head, sizeof head);
    const std::size_t got = std::size_t(in.gcount());
    const auto at = [&](std::size_t i) {
        return i < got ? static_cast<unsigned char>(head[i]) : 256u;
    };
    // UTF-16, by its byte order mark or by the "<" it begins with.
    if ((at(0) == 0xFF && at(1) == 0xFE) || (at(0) == 0xFE && at(1) == 0xFF) ||
        (at(0) == '<' && at(1) == 0) || (at(0) == 0 && at(1) == '<'))
        return std::nullopt;
    in.clear();
    in.seekg(0);
    if (const std::optional<std::size_t> line = binaryLine(in))
        return notTextMessage(*line);
    // After a UTF-8 byte order mark and blanks, an XML document begins
    // with "<".
    rewindPastByteOrderMark(in);
    for (int c; (c = in.get()) != EOF;) {
        if (isBlankByte(static_cast<unsigned char>(c)))
            continue;
        if (c == '<')
            return std::nullopt;
        break;
    }
    if (const TextKind kind = kindOfText(in); kind != TextKind::Unknown)
        return std::string("The file is not an XML document but ") + nameOf(kind) +
               ": an MS Project XML file begins with \"<\". Nothing was imported.";
    return std::string(
        "The file is not an XML document: an MS Project XML file begins with "
        "\"<\". It may be a file of another format; nothing was imported.");
}

std::optional<std::string> notMpxFile(const std::string& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    if (isBlank(in))
        return std::string(kEmptyFileMessage);
    if (std::optional<std::string> binary = notTextFile(path))
        return binary;
    // An MPX file begins with "MPX", after a UTF-8 byte order mark where it
    // has one.
    in.clear();
    in.seekg(0);
    std::string start(3, '\0');
    in.read(start.data(), 3);
    if (start == "\xEF\xBB\xBF")
        in.read(start.data(), 3);
    if (in.gcount() == 3 && start == "MPX")
        return std::nullopt;
    const TextKind kind = kindOfText(in);
    if (kind == TextKind::Mpx)
        return std::string(
            "The file begins with blanks before \"MPX\", where an MPX file begins with "
            "\"MPX\" itself. Nothing was imported.");
    if (kind != TextKind::Unknown)
        return std::string("The file is not an MPX file but ") + nameOf(kind) +
               ": an MPX file begins with \"MPX\". Nothing was imported.";
    return std::string(
        "The file is not an MPX file: an MPX file begins with \"MPX\". It may be a file of "
        "another format; nothing was imported.");
}

std::optional<std::string> notCsvFile(const std::string& path)
{
    if (std::optional<std::string> binary = notTextFile(path))
        return binary;
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    // Only a head no list of activities begins with: markup (a tag, a
    // declaration, a comment), XER's header, or MPX's first record, whose
    // "MPX" stands alone before its separator. An identifier such as
    // "MPX12", or "<" before a blank or a digit, may begin a list.
    const std::string head = headOfText(in);
    const auto isWordByte = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    };
    TextKind kind = TextKind::Unknown;
    if (head.size() >= 2 && head[0] == '<' &&
        (head[1] == '?' || head[1] == '!' || std::isalpha(static_cast<unsigned char>(head[1]))))
        kind = TextKind::Xml;
    else if (head == "ERMHDR")
        kind = TextKind::Xer;
    else if (head.compare(0, 3, "MPX") == 0 && (head.size() == 3 || !isWordByte(head[3])))
        kind = TextKind::Mpx;
    if (kind == TextKind::Unknown)
        return std::nullopt;
    return std::string("The file is not a list of activities but ") + nameOf(kind) +
           ": its lines would make activities of its markup and records. Import it with its "
           "own command of the Import menu; nothing was imported.";
}

std::optional<std::string> notTextFile(const std::string& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    if (const std::optional<std::size_t> line = binaryLine(in))
        return notTextMessage(*line);
    return std::nullopt;
}

}  // namespace qrvimp
