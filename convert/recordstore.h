// A record manager of our own, standing in for the Btrieve client library:
// it serves record files of a simple format through the same entry point,
// with the cursor kept inside the caller's position block, so copies of a
// position block are independent cursors over one open file.
//
// A record file: the eight bytes "QVRECF1\n"; the record length, the offset
// and the length of key 0 within a record (16-bit each) and two reserved
// bytes; the record count (32-bit); then the records, all of the record
// length, in the order of key 0. Numbers are little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mpp {

struct RecordFileLayout {
    std::uint16_t recordLength = 0;
    std::uint16_t keyOffset = 0;
    std::uint16_t keyLength = 0;
};

namespace recordstore {

constexpr std::size_t headerSize = 20;
constexpr std::uint16_t maxRecordLength = 4096;
// No P3 file comes near this; a larger file is refused, not read.
constexpr std::uint64_t maxFileSize = 64u << 20;

// Statuses the store answers besides success and end of file.
constexpr std::int16_t invalidOperation = 1;
constexpr std::int16_t ioError = 2;
constexpr std::int16_t fileNotOpen = 3;
constexpr std::int16_t invalidPositioning = 8;
constexpr std::int16_t fileNotFound = 12;
constexpr std::int16_t bufferTooShort = 22;
constexpr std::int16_t notARecordFile = 30;

}  // namespace recordstore

// Writes a record file: each record cut or padded with zero bytes to the
// record length, sorted by key 0 (records with equal keys keep their
// order). Writes a temporary file and renames it into place; throws
// std::runtime_error when the layout is invalid or the file cannot be
// written.
void writeRecordFile(const std::string& path, const RecordFileLayout& layout,
                     std::vector<std::string> records);

// The entry point of the store (see BtrieveEntry), for setBtrieveBackend.
std::int16_t recordStoreCall(std::uint16_t operation, void* positionBlock, void* dataBuffer,
                             std::uint32_t* dataLength, void* keyBuffer, std::uint8_t keyLength,
                             std::int8_t keyNumber, void* clientId);

// Files the store holds open (for tests: every open is closed again).
std::size_t recordStoreOpenFiles();

}  // namespace mpp
