#include "projectfile/zlibcodec.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include <glog/logging.h>
#include <zlib.h>

#include "projectfile/filebytes.h"

namespace {

// zlib counts in 32 bits; feed and drain it in slices of this size.
constexpr size_t kSlice = 1u << 20;

}  // namespace

std::string deflateZlib(std::string_view data)
{
    z_stream s{};
    if (deflateInit(&s, Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib could not start compressing");

    std::string out;
    out.reserve(data.size() / 4 + 64);
    size_t consumed = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (s.avail_in == 0 && consumed < data.size()) {
            const size_t n = std::min(kSlice, data.size() - consumed);
            s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + consumed));
            s.avail_in = static_cast<uInt>(n);
            consumed += n;
        }
        const int flush = consumed == data.size() ? Z_FINISH : Z_NO_FLUSH;
        const size_t before = out.size();
        out.resize(before + kSlice);
        s.next_out = reinterpret_cast<Bytef*>(&out[before]);
        s.avail_out = static_cast<uInt>(kSlice);
        rc = deflate(&s, flush);
        out.resize(before + (kSlice - s.avail_out));
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            deflateEnd(&s);
            throw std::runtime_error("zlib failed while compressing");
        }
    }
    deflateEnd(&s);
    return out;
}

bool inflateBounded(std::string_view compressed, size_t maxOutput, size_t reserveHint,
                    std::string& out, wxString& error)
{
    out.clear();
    z_stream s{};
    // 15 window bits, +32: accept zlib and gzip framing alike.
    if (inflateInit2(&s, 15 + 32) != Z_OK) {
        error = "The decompressor could not be started.";
        return false;
    }
    out.reserve(std::min(reserveHint, maxOutput));

    size_t consumed = 0;
    int rc = Z_OK;
    for (;;) {
        if (s.avail_in == 0 && consumed < compressed.size()) {
            const size_t n = std::min(kSlice, compressed.size() - consumed);
            s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data() + consumed));
            s.avail_in = static_cast<uInt>(n);
            consumed += n;
        }
        // One byte beyond the cap is allowed to be produced, so that a
        // result of exactly the cap is told apart from a larger one.
        const size_t room = std::min(kSlice, maxOutput + 1 - out.size());
        const size_t before = out.size();
        out.resize(before + room);
        s.next_out = reinterpret_cast<Bytef*>(&out[before]);
        s.avail_out = static_cast<uInt>(room);
        rc = inflate(&s, Z_NO_FLUSH);
        out.resize(before + (room - s.avail_out));

        if (rc == Z_STREAM_END)
            break;
        if (out.size() > maxOutput) {
            error = wxString::Format(
                "The decompressed contents are larger than the limit of %s; the file is "
                "damaged or not a project file.",
                sizeText(maxOutput));
            break;
        }
        if (rc == Z_OK)
            continue;
        // No progress: either this slice of input is used up (take the
        // next), or there is no input left at all.
        if (rc == Z_BUF_ERROR && s.avail_in == 0 && consumed < compressed.size())
            continue;
        if (rc == Z_BUF_ERROR && s.avail_in == 0)
            error = "The compressed contents end too early; the file is truncated.";
        else if (rc == Z_MEM_ERROR)
            error = "There was not enough memory to decompress the file.";
        else
            error = wxString::Format("The compressed contents are damaged (%s).",
                                     s.msg ? s.msg : "zlib error");
        break;
    }
    const size_t trailing = s.avail_in + (compressed.size() - consumed);
    inflateEnd(&s);
    if (rc != Z_STREAM_END || out.size() > maxOutput) {
        if (error.empty())
            error = "The compressed contents could not be read.";
        out.clear();
        out.shrink_to_fit();
        return false;
    }
    if (trailing > 0)
        LOG(WARNING) << "Ignoring " << trailing << " bytes after the end of the compressed stream";
    return true;
}
