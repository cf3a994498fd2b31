/*
 * Answers Btrieve-style calls from record files that are read whole into memory when opened. Every
 * call enters through recordStoreCall, which checks the pointers its handler relies on and passes
 * the work on. An open loads and checks the file, files the table under a new handle and writes
 * that handle into the caller's position block; later reads go from block to handle to table, and
 * move the cursor in the block alone. The map of open tables is the only state shared between
 * callers, and a mutex guards it. writeRecordFile is the other direction and produces the files
 * that load accepts.
 */
#include "convert/recordstore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include "convert/btrieve.h"

namespace mpp {

namespace {

const char magic[8] = {'Q', 'V', 'R', 'E', 'C', 'F', '1', '\n'};
const char blockMark[4] = {'Q', 'V', 'P', 'B'};

// Not changed once load has filled it, and shared as const from then on, so records are read
// without holding the store's mutex.
struct Table {
    RecordFileLayout layout;
    std::uint32_t count = 0;
    std::vector<unsigned char> records;

    // No range check: i must be below count. The index is widened before the multiplication so
    // that the offset is not computed in 32 bits.
    const unsigned char* record(std::uint32_t i) const
    {
        return records.data() + static_cast<std::size_t>(i) * layout.recordLength;
    }
};

// The open files by handle. Handles are never reused, so a stale position
// block (a copy whose file another copy closed) finds nothing.
struct Store {
    // Guards both the map and nextHandle.
    std::mutex mutex;
    std::map<std::uint64_t, std::shared_ptr<const Table>> open;
    std::uint64_t nextHandle = 1;
};

Store& store()
{
    static Store s;
    return s;
}

// The position block: mark, handle, cursor (-1 before the first read).
struct Position {
    std::uint64_t handle = 0;
    std::int64_t cursor = -1;
};

// Takes the mark from bytes 0 to 3, the handle from 4 to 11 and the cursor from 12 to 19. The
// fields are copied out with memcpy because the caller's block need not be aligned for 64-bit
// access. Without the mark, p is left as it was.
bool readPosition(const void* block, Position& p)
{
    const auto* b = static_cast<const unsigned char*>(block);
    if (std::memcmp(b, blockMark, sizeof blockMark) != 0) {
        return false;
    }
    std::memcpy(&p.handle, b + 4, sizeof p.handle);
    std::memcpy(&p.cursor, b + 12, sizeof p.cursor);
    return true;
}

void writePosition(void* block, const Position& p)
{
    auto* b = static_cast<unsigned char*>(block);
    std::memcpy(b, blockMark, sizeof blockMark);
    std::memcpy(b + 4, &p.handle, sizeof p.handle);
    std::memcpy(b + 12, &p.cursor, sizeof p.cursor);
}

std::uint16_t u16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t u32(const unsigned char* p)
{
    // Each byte is widened before its shift; a top byte of 0x80 or more, shifted by 24 as a plain
    // int, would run into the sign bit.
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

void putU16(unsigned char* p, std::uint16_t v)
{
    p[0] = static_cast<unsigned char>(v & 0xFF);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void putU32(unsigned char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
    }
}

// The key has to lie wholly inside the record: with records of 10 bytes, offset 8 and length 2
// pass, offset 8 and length 3 do not. Key comparisons in readRecord and in the sort rely on this.
bool validLayout(const RecordFileLayout& l)
{
    return l.recordLength >= 1 && l.recordLength <= recordstore::maxRecordLength &&
           l.keyLength >= 1 && l.keyLength <= btrieve::keyBufferSize &&
           std::size_t(l.keyOffset) + l.keyLength <= l.recordLength;
}

// Sets table only on success; on any other status the caller's pointer is untouched.
std::int16_t load(const std::string& path, std::shared_ptr<Table>& table)
{
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        return recordstore::fileNotFound;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        return recordstore::ioError;
    }
    // Checked before the buffer is allocated, so the size on disk cannot ask for more than
    // maxFileSize, and the header fields below are known to be present.
    if (size < recordstore::headerSize || size > recordstore::maxFileSize) {
        return recordstore::notARecordFile;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return recordstore::fileNotFound;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        return recordstore::ioError;
    }
    const unsigned char* h = bytes.data();
    if (std::memcmp(h, magic, sizeof magic) != 0) {
        return recordstore::notARecordFile;
    }
    auto t = std::make_shared<Table>();
    t->layout = {u16(h + 8), u16(h + 10), u16(h + 12)};
    t->count = u32(h + 16);
    // The size must match exactly, so truncated files and files with trailing bytes are both
    // refused: 3 records of 50 bytes need 20 + 150 = 170 bytes. The product is taken in 64 bits,
    // where a 32-bit count times a 16-bit length cannot wrap. This check is what keeps record(i)
    // in bounds for each i below count.
    if (!validLayout(t->layout) ||
        size != recordstore::headerSize + std::uint64_t(t->count) * t->layout.recordLength) {
        return recordstore::notARecordFile;
    }
    t->records.assign(bytes.begin() + recordstore::headerSize, bytes.end());
    table = std::move(t);
    return btrieve::success;
}

// Returns a shared pointer, so a read under way keeps its table alive even if another thread
// closes the handle meanwhile.
std::shared_ptr<const Table> find(const Position& p)
{
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.open.find(p.handle);
    return it == s.open.end() ? nullptr : it->second;
}

// The key buffer carries the path, which ends at the first zero byte or after keyLength bytes,
// whichever comes first. The file is loaded before the lock is taken, so slow disk access does not
// hold up other callers. A failed open leaves the block unwritten.
std::int16_t openFile(void* block, const void* keyBuffer, std::uint8_t keyLength)
{
    const char* key = static_cast<const char*>(keyBuffer);
    const std::string path(key, strnlen(key, keyLength));
    std::shared_ptr<Table> table;
    const std::int16_t status = load(path, table);
    if (status != btrieve::success) {
        return status;
    }
    Store& s = store();
    Position p;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        p.handle = s.nextHandle++;
        s.open.emplace(p.handle, std::move(table));
    }
    writePosition(block, p);
    return btrieve::success;
}

// Closes the file for all copies of the block, since they share the handle; a later close through
// a copy gets fileNotOpen.
std::int16_t closeFile(void* block)
{
    Position p;
    if (!readPosition(block, p)) {
        return recordstore::fileNotOpen;
    }
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.open.erase(p.handle) == 0) {
        return recordstore::fileNotOpen;
    }
    // Wipes the mark as well, so this block is turned away by readPosition from now on.
    std::memset(block, 0, btrieve::positionBlockSize);
    return btrieve::success;
}

// On entry length holds the room in data, on success the bytes copied. A buffer that is too short
// leaves both unchanged.
std::int16_t copyRecord(const Table& t, std::uint32_t i, void* data, std::uint32_t* length)
{
    if (!data || !length || *length < t.layout.recordLength) {
        return recordstore::bufferTooShort;
    }
    std::memcpy(data, t.record(i), t.layout.recordLength);
    *length = t.layout.recordLength;
    return btrieve::success;
}

// Works out a target index first and stores it as the cursor only after the record has been
// copied. A get-next that fails with bufferTooShort can therefore be repeated with a larger buffer
// without skipping a record, and one at the end keeps answering endOfFile.
std::int16_t readRecord(std::uint16_t operation, void* block, void* data, std::uint32_t* length,
                        const void* keyBuffer, std::uint8_t keyLength)
{
    Position p;
    if (!readPosition(block, p)) {
        return recordstore::fileNotOpen;
    }
    const std::shared_ptr<const Table> t = find(p);
    if (!t) {
        return recordstore::fileNotOpen;
    }
    std::int64_t target = -1;
    if (operation == btrieve::opGetFirst) {
        target = 0;
    } else if (operation == btrieve::opGetNext) {
        // A next record exists only relative to an earlier successful read, whether get-first or
        // get-equal.
        if (p.cursor < 0) {
            return recordstore::invalidPositioning;
        }
        target = p.cursor + 1;
    } else {
        if (keyLength < t->layout.keyLength) {
            return recordstore::bufferTooShort;
        }
        const auto* key = static_cast<const unsigned char*>(keyBuffer);
        // Scans from the start, so among equal keys the first is found and get-next then walks
        // through the others. Key bytes past the layout's key length are ignored.
        for (std::uint32_t i = 0; i < t->count; ++i) {
            if (std::memcmp(t->record(i) + t->layout.keyOffset, key, t->layout.keyLength) == 0) {
                target = i;
                break;
            }
        }
        if (target < 0) {
            return btrieve::endOfFile;
        }
    }
    // Also covers an empty file, where get-first aims at 0 and count is 0.
    if (target >= static_cast<std::int64_t>(t->count)) {
        return btrieve::endOfFile;
    }
    const std::int16_t status = copyRecord(*t, static_cast<std::uint32_t>(target), data, length);
    if (status == btrieve::success) {
        p.cursor = target;
        writePosition(block, p);
    }
    return status;
}

std::int16_t stat(void* block, void* data, std::uint32_t* length)
{
    Position p;
    std::shared_ptr<const Table> t;
    // The lookup runs only if the mark was right, because p holds no handle otherwise.
    if (!readPosition(block, p) || !(t = find(p))) {
        return recordstore::fileNotOpen;
    }
    constexpr std::uint32_t reply = 10;
    if (!data || !length || *length < reply) {
        return recordstore::bufferTooShort;
    }
    auto* out = static_cast<unsigned char*>(data);
    putU16(out, t->layout.recordLength);
    putU16(out + 2, 0);
    putU16(out + 4, 1);
    putU32(out + btrieve::statRecordCountOffset, t->count);
    *length = reply;
    return btrieve::success;
}

std::int16_t version(void* data, std::uint32_t* length)
{
    constexpr std::uint32_t reply = 5;
    if (!data || !length || *length < reply) {
        return recordstore::bufferTooShort;
    }
    auto* out = static_cast<unsigned char*>(data);
    putU16(out, 1);
    putU16(out + 2, 0);
    out[4] = 'Q';
    *length = reply;
    return btrieve::success;
}

}  // namespace

// Takes the records by value, so padding and sorting do not touch the caller's vector.
void writeRecordFile(const std::string& path, const RecordFileLayout& layout,
                     std::vector<std::string> records)
{
    if (!validLayout(layout)) {
        throw std::runtime_error("Invalid record layout for " + path);
    }
    // Has to come before the sort: comparing from keyOffset in a string shorter than that offset
    // would throw.
    for (std::string& r : records) {
        r.resize(layout.recordLength, '\0');
    }
    std::stable_sort(records.begin(), records.end(),
                     [&](const std::string& a, const std::string& b) {
                         // Characters compare as unsigned bytes here, so 0x80 sorts after 0x7F.
                         return a.compare(layout.keyOffset, layout.keyLength, b, layout.keyOffset,
                                          layout.keyLength) < 0;
                     });
    std::vector<unsigned char> header(recordstore::headerSize, 0);
    std::memcpy(header.data(), magic, sizeof magic);
    putU16(&header[8], layout.recordLength);
    putU16(&header[10], layout.keyOffset);
    putU16(&header[12], layout.keyLength);
    putU32(&header[16], static_cast<std::uint32_t>(records.size()));

    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(header.data()),
                  static_cast<std::streamsize>(header.size()));
        for (const std::string& r : records) {
            out.write(r.data(), static_cast<std::streamsize>(r.size()));
        }
        // Closing flushes what is still buffered, so the check after it also catches a write that
        // fails only at that point.
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            throw std::runtime_error("Could not write the record file " + path);
        }
    }
    // Until this step a file already at path is untouched, so a failed write does not cost the old
    // contents.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw std::runtime_error("Could not write the record file " + path);
    }
}

std::int16_t recordStoreCall(std::uint16_t operation, void* positionBlock, void* dataBuffer,
                             std::uint32_t* dataLength, void* keyBuffer, std::uint8_t keyLength,
                             std::int8_t keyNumber, void* clientId)
{
    (void)clientId;
    switch (operation) {
        case btrieve::opVersion:
            return version(dataBuffer, dataLength);
        // Closes nothing: open handles stay valid until their own close call.
        case btrieve::opStop:
            return btrieve::success;
        case btrieve::opOpen:
            if (!positionBlock || !keyBuffer) {
                return recordstore::invalidOperation;
            }
            return openFile(positionBlock, keyBuffer, keyLength);
        case btrieve::opClose:
            return positionBlock ? closeFile(positionBlock) : recordstore::fileNotOpen;
        case btrieve::opGetFirst:
        case btrieve::opGetNext:
        case btrieve::opGetEqual:
            // Key 0 is the only key a record file has. The key buffer is required for get-equal
            // alone, as the other two reads never look at it.
            if (!positionBlock || keyNumber != 0 ||
                (operation == btrieve::opGetEqual && !keyBuffer)) {
                return recordstore::invalidOperation;
            }
            return readRecord(operation, positionBlock, dataBuffer, dataLength, keyBuffer,
                              keyLength);
        case btrieve::opStat:
            return positionBlock ? stat(positionBlock, dataBuffer, dataLength)
                                 : recordstore::fileNotOpen;
        default:
            return recordstore::invalidOperation;
    }
}

// Counts handles, not distinct paths: a file opened twice counts as two.
std::size_t recordStoreOpenFiles()
{
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.open.size();
}

}  // namespace mpp
