// The record manager behind P3 and SureTrak project databases, reached
// through one entry point with the Btrieve calling convention. The entry is
// either a client library loaded from an absolute path that the user
// configured, or a backend of our own installed in its place (our record
// files, used by the tests). Nothing here knows about P3.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace mpp {

// The entry point: operation, position block, data buffer, data length
// (in: size of the buffer; out: bytes filled), key buffer, key length, key
// number, client identifier. Returns the status.
using BtrieveEntry = std::int16_t (*)(std::uint16_t operation, void* positionBlock,
                                      void* dataBuffer, std::uint32_t* dataLength, void* keyBuffer,
                                      std::uint8_t keyLength, std::int8_t keyNumber,
                                      void* clientId);

namespace btrieve {

// Operations.
constexpr std::uint16_t opOpen = 0;
constexpr std::uint16_t opClose = 1;
constexpr std::uint16_t opGetEqual = 5;
constexpr std::uint16_t opGetNext = 6;
constexpr std::uint16_t opGetFirst = 12;
constexpr std::uint16_t opStat = 15;
constexpr std::uint16_t opStop = 25;
constexpr std::uint16_t opVersion = 26;

// Statuses with a meaning here; the others come from the record manager.
constexpr std::uint16_t success = 0;
constexpr std::uint16_t endOfFile = 9;
constexpr std::uint16_t inactive = 20;
constexpr std::uint16_t noLibrary = 2011;

constexpr std::size_t positionBlockSize = 128;
constexpr std::size_t keyBufferSize = 255;
constexpr std::size_t dataBufferSize = 255;
constexpr std::size_t clientIdSize = 16;
constexpr std::size_t versionSize = 15;
constexpr std::size_t statSize = 281;
// The record count in the reply of Stat.
constexpr std::size_t statRecordCountOffset = 6;

}  // namespace btrieve

// Where the entry point comes from. A client library must be named by an
// absolute path: there is no default and no search by bare name. An
// installed backend takes precedence over the library. Both take effect at
// the next load, that is when no BtrieveFile is alive.
void setBtrieveClientLibrary(const std::string& absolutePath);
void setBtrieveBackend(BtrieveEntry entry);

// True when an entry point is resolved (loading it first when needed).
bool loadBtrieveLibrary();
bool isBtrieveLoaded();
// Unloads when no BtrieveFile is alive.
void releaseBtrieveLibrary();

// The one call gate. Throws std::runtime_error when no entry point is
// resolved. `dataLength` may be null (then 0 is passed).
std::uint16_t btrieveCall(std::uint16_t operation, void* positionBlock, void* dataBuffer,
                          std::uint16_t* dataLength, void* keyBuffer, std::int8_t keyNumber,
                          void* clientId);

// One open file and cursor of the record manager. A copy carries the same
// position block, so it is a second, independent cursor over the same open
// file (or a fresh object for opening another). Every object registers
// with the record manager when made (Version) and leaves when destroyed
// (Close when open, then Stop).
//
// The status is sticky: after a failed call every open and read refuses
// without calling the record manager, until a successful close.
class BtrieveFile {
public:
    BtrieveFile();
    BtrieveFile(const BtrieveFile& other);
    BtrieveFile& operator=(const BtrieveFile&) = delete;
    ~BtrieveFile();

    bool isReady() const { return status_ == btrieve::success && started_; }
    bool isOpen() const { return open_; }
    bool isStarted() const { return started_; }
    std::uint16_t status() const { return status_; }

    // Whether the next walking read starts at the first record: true in a
    // fresh copy, cleared by getFirst.
    bool readFirst() const { return readFirst_; }
    void setReadFirst(bool value) { readFirst_ = value; }

    // Zeroes the data and key buffers; false while the status is not 0.
    bool clearBuffers();

    bool open(std::string path);
    bool close();

    // Read into `record` of `length` bytes. False at end of file; any other
    // failure throws std::runtime_error naming the status.
    bool getFirst(void* record, std::uint16_t length);
    bool getNext(void* record, std::uint16_t length);
    // The key is taken up to its first zero byte (at most the key buffer).
    bool getEqual(const std::string& key, void* record, std::uint16_t length);
    // Statistics into a buffer of btrieve::statSize bytes. Throws on every
    // status but 0.
    bool getStat(void* buffer);

    template <class Record>
    bool getFirst(Record& record)
    {
        return getFirst(record.bytes.data(), static_cast<std::uint16_t>(Record::size));
    }
    template <class Record>
    bool getNext(Record& record)
    {
        return getNext(record.bytes.data(), static_cast<std::uint16_t>(Record::size));
    }
    template <class Record>
    bool getEqual(const std::string& key, Record& record)
    {
        return getEqual(key, record.bytes.data(), static_cast<std::uint16_t>(Record::size));
    }

private:
    bool read(std::uint16_t operation, const char* name, void* record, std::uint16_t length);
    std::uint16_t call(std::uint16_t operation, void* data);
    void callQuietly(std::uint16_t operation);

    std::array<unsigned char, btrieve::positionBlockSize> positionBlock_{};
    std::uint16_t dataLength_ = 0;
    std::array<char, btrieve::keyBufferSize> keyBuffer_{};
    std::int8_t keyNumber_ = 0;
    bool started_ = false;
    std::uint16_t status_ = btrieve::success;
    bool open_ = false;
    std::array<char, btrieve::dataBufferSize> dataBuffer_{};
    std::array<char, btrieve::clientIdSize> clientId_{};
    std::array<char, btrieve::versionSize> version_{};
    bool readFirst_ = false;
};

}  // namespace mpp
