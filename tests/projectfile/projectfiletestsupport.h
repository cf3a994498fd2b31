// Small helpers shared by the project file tests: a scratch folder and
// bytes of project files made by hand.
#pragma once

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <zlib.h>
#include <boost/filesystem.hpp>

namespace pftest {

// Owns one folder in the system's temporary directory for as long as the object lives. Paths made
// with operator/ are only names; nothing is created for them. Pass it by reference, since a copy
// would hold the same path and the first one destroyed removes the folder.
class ScratchFolder {
public:
    // unique_path replaces each percent sign with a random hex digit, which keeps tests that run
    // side by side apart.
    ScratchFolder()
        : path_(boost::filesystem::temp_directory_path() /
                boost::filesystem::unique_path("qv-projectfile-%%%%-%%%%-%%%%"))
    {
        boost::filesystem::create_directories(path_);
    }
    // With the error_code overload a failed removal is ignored instead of throwing out of the
    // destructor.
    ~ScratchFolder()
    {
        boost::system::error_code ec;
        boost::filesystem::remove_all(path_, ec);
    }
    const boost::filesystem::path& path() const { return path_; }
    boost::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Names of the entries, sorted.
    std::string listing() const
    {
        // Directory order is unspecified, so the names are sorted before joining. Subfolders
        // appear by name, without their contents.
        std::vector<std::string> names;
        for (const auto& entry : boost::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string all;
        for (const std::string& n : names)
            all += (all.empty() ? "" : " ") + n;
        return all;
    }

private:
    boost::filesystem::path path_;
};

// A file that cannot be opened gives an empty string, just like an empty file.
inline std::string readAll(const boost::filesystem::path& path)
{
    std::ifstream in(path.string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeAll(const boost::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path.string(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

// zlib (windowBits 15) or gzip (31) framing, by zlib itself.
inline std::string compress(const std::string& data, int windowBits = 15)
{
    z_stream s{};
    deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream and gives the worst-case size, so one call with
    // Z_FINISH is enough and needs no loop. The string is then cut to total_out.
    std::string out(deflateBound(&s, data.size()) + 32, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = reinterpret_cast<Bytef*>(&out[0]);
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

inline std::string inflateAll(const std::string& data)
{
    z_stream s{};
    inflateInit(&s);
    std::string out;
    char buffer[65536];
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());
    int rc = Z_OK;
    // Runs until zlib returns something other than Z_OK. Z_STREAM_END means a whole stream with a
    // matching checksum; cut-off input ends in an error code once no progress is possible, and the
    // marker text is returned.
    while (rc == Z_OK) {
        s.next_out = reinterpret_cast<Bytef*>(buffer);
        s.avail_out = sizeof buffer;
        rc = inflate(&s, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - s.avail_out);
    }
    inflateEnd(&s);
    return rc == Z_STREAM_END ? out : "<inflate failed>";
}

// A small project document; `rootVersion` null leaves out the attribute.
inline std::string projectXml(const char* rootVersion, const std::string& inner = "<settings/>")
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf8\" standalone=\"yes\" ?><project";
    if (rootVersion)
        xml += std::string(" version=\"") + rootVersion + "\"";
    return xml + ">" + inner + "</project>";
}

// Makes the first line alone; callers append the body, compressed to match the flag.
inline std::string header(const std::string& version, const char* compression = "yes")
{
    return "QVX!!!!|VERSION=" + version + "|COMPRESSION=" + compression + "|!!!!XVQ\n";
}

}  // namespace pftest
