#include "projectfile/zlibcodec.h"

#include <algorithm>
#include <climits>
#include <memory>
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

namespace {

// One run of the decompressor over `compressed`. Without `into` the output
// is only counted, in a scratch slice; with it, the output is written there,
// where `intoSize` bytes fit. `produced` counts what came out, `trailing`
// the input after the stream's end.
bool inflatePass(std::string_view compressed, size_t maxOutput, char* into, size_t intoSize,
                 size_t& produced, size_t& trailing, wxString& error)
{
    produced = 0;
    trailing = 0;
    z_stream s{};
    // 15 window bits, +32: accept zlib and gzip framing alike.
    if (inflateInit2(&s, 15 + 32) != Z_OK) {
        error = "The decompressor could not be started.";
        return false;
    }
    std::unique_ptr<char[]> scratch(into ? nullptr : new char[kSlice]);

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
        const size_t room = into ? std::min(kSlice, intoSize - produced)
                                 : std::min(kSlice, maxOutput + 1 - produced);
        s.next_out = reinterpret_cast<Bytef*>(into ? into + produced : scratch.get());
        s.avail_out = static_cast<uInt>(room);
        rc = inflate(&s, Z_NO_FLUSH);
        produced += room - s.avail_out;

        if (rc == Z_STREAM_END)
            break;
        if (produced > maxOutput) {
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
    trailing = s.avail_in + (compressed.size() - consumed);
    inflateEnd(&s);
    if (rc != Z_STREAM_END || produced > maxOutput) {
        if (error.empty())
            error = "The compressed contents could not be read.";
        return false;
    }
    return true;
}

}  // namespace

bool inflateBounded(std::string_view compressed, size_t maxOutput, std::string& out,
                    wxString& error)
{
    out.clear();
    // The stream does not tell its length. It is decompressed once to
    // measure it and once into a text of that size: growing the text as
    // the output comes would copy it and touch fresh memory several times
    // over, which costs more than decompressing twice.
    size_t size = 0, trailing = 0;
    if (!inflatePass(compressed, maxOutput, nullptr, 0, size, trailing, error))
        return false;
    out.resize(size);
    size_t produced = 0;
    if (!inflatePass(compressed, maxOutput, out.data(), size, produced, trailing, error) ||
        produced != size) {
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
