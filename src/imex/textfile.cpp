#include "imex/textfile.h"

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
