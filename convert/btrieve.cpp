/*
 * Resolves one Btrieve entry point, from an installed backend or a configured client library, and
 * builds a record-file object on top of it. The entry, the module handle, the loaded flag and the
 * count of live objects are shared by the whole process. Constructing a BtrieveFile raises the
 * count and loads the entry when needed; destroying the last one releases it. The objects' calls
 * go through btrieveCall, and the status left behind decides whether the next open or read may go
 * ahead.
 */
#include "convert/btrieve.h"

#include <dlfcn.h>
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <glog/logging.h>

namespace mpp {

namespace {

// Process-wide, used on the GUI thread only.
BtrieveEntry entry = nullptr;
void* module = nullptr;
bool loaded = false;
// Live BtrieveFile objects, counting copies and objects whose library failed to load, because
// every destructor counts down.
std::int32_t useCount = 0;

std::string configuredLibrary;
BtrieveEntry configuredBackend = nullptr;

// Resets the handle after closing it, so a second call does nothing.
void freeModule()
{
    if (module) {
        dlclose(module);
    }
    module = nullptr;
}

bool loadClientLibrary()
{
    if (configuredLibrary.empty()) {
        return false;
    }
    // Only an absolute path: a bare name would have the loader search the
    // library path and the working directory for whatever carries it.
    if (configuredLibrary.front() != '/') {
        LOG(WARNING) << "The Btrieve client library must be given by an absolute path, not '"
                     << configuredLibrary << "'";
        return false;
    }
    // An earlier attempt that found no BTRCALLID leaves its module open; close it before the
    // handle is overwritten.
    freeModule();
    // RTLD_NOW makes unresolved symbols fail here rather than in the middle of a later call;
    // RTLD_LOCAL keeps the library's symbols from serving libraries loaded afterwards.
    module = dlopen(configuredLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        // dlerror clears its message when read and may return null, so it is read once and
        // checked.
        const char* why = dlerror();
        LOG(WARNING) << "Could not load the Btrieve client library '" << configuredLibrary
                     << "': " << (why ? why : "unknown error");
        return false;
    }
    loaded = true;
    dlerror();
    entry = reinterpret_cast<BtrieveEntry>(dlsym(module, "BTRCALLID"));
    if (!entry) {
        LOG(WARNING) << "The library '" << configuredLibrary << "' has no entry point BTRCALLID";
        loaded = false;
        return false;
    }
    return true;
}

// The status is printed as the signed number the entry point returned: 65535 appears as -1.
std::string statusMessage(const char* operation, std::uint16_t status)
{
    return std::string(operation) +
           "[ Btrieve Status: " + std::to_string(static_cast<std::int16_t>(status)) + " ]";
}

}  // namespace

void setBtrieveClientLibrary(const std::string& absolutePath)
{
    configuredLibrary = absolutePath;
}

void setBtrieveBackend(BtrieveEntry backend)
{
    configuredBackend = backend;
}

bool loadBtrieveLibrary()
{
    // While an entry is loaded, newly configured values are not looked at; they count only after a
    // release.
    if (loaded) {
        return true;
    }
    if (configuredBackend) {
        entry = configuredBackend;
        loaded = true;
        return true;
    }
    return loadClientLibrary();
}

bool isBtrieveLoaded()
{
    return loaded;
}

void releaseBtrieveLibrary()
{
    // Live objects still call through the entry, so the module must stay mapped until the last one
    // is gone.
    if (useCount != 0) {
        return;
    }
    freeModule();
    entry = nullptr;
    loaded = false;
}

std::uint16_t btrieveCall(std::uint16_t operation, void* positionBlock, void* dataBuffer,
                          std::uint16_t* dataLength, void* keyBuffer, std::int8_t keyNumber,
                          void* clientId)
{
    if (!entry) {
        throw std::runtime_error("Btrlib: BTRCALLID is a bad pointer");
    }
    // The entry point writes a 32-bit length, while callers keep 16 bits. A local variable takes
    // the reply, so the wider write cannot run over the caller's variable.
    std::uint32_t length = dataLength ? *dataLength : 0;
    const std::int16_t status =
        entry(operation, positionBlock, dataBuffer, &length, keyBuffer,
              static_cast<std::uint8_t>(btrieve::keyBufferSize), keyNumber, clientId);
    if (dataLength) {
        *dataLength = static_cast<std::uint16_t>(length & 0xFFFF);
    }
    return static_cast<std::uint16_t>(status);
}

BtrieveFile::BtrieveFile()
{
    // Counted before loading, since the destructor counts down even when the load fails.
    ++useCount;
    if (!loadBtrieveLibrary()) {
        status_ = btrieve::noLibrary;
        return;
    }
    // Must be in place before the Version call, because every call passes clientId_ along.
    const char id[btrieve::clientIdSize] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'M', 'T', '2', 0};
    std::memcpy(clientId_.data(), id, sizeof id);
    version_.fill(0);
    dataLength_ = static_cast<std::uint16_t>(btrieve::versionSize);
    status_ = call(btrieve::opVersion, version_.data());
    // Any status but inactive counts as started and obliges the destructor to send Stop; isReady
    // also asks for status 0.
    started_ = status_ != btrieve::inactive;
}

// Makes no call to the record manager. The data buffer and its length are not copied and start out
// zeroed.
BtrieveFile::BtrieveFile(const BtrieveFile& other)
    : positionBlock_(other.positionBlock_),
      keyBuffer_(other.keyBuffer_),
      keyNumber_(other.keyNumber_),
      started_(other.started_),
      status_(other.status_),
      open_(other.open_),
      clientId_(other.clientId_),
      version_(other.version_),
      readFirst_(true)
{
    ++useCount;
}

BtrieveFile::~BtrieveFile()
{
    // Close has to come before Stop, and both before the count drops, because releasing the
    // library may remove the entry they need.
    if (open_) {
        callQuietly(btrieve::opClose);
    }
    if (started_) {
        callQuietly(btrieve::opStop);
    }
    --useCount;
    releaseBtrieveLibrary();
}

void BtrieveFile::callQuietly(std::uint16_t operation)
{
    // A destructor must not throw; without an entry point there is nothing
    // to tell the record manager anyway.
    if (!entry) {
        return;
    }
    dataLength_ = 0;
    status_ = call(operation, dataBuffer_.data());
}

std::uint16_t BtrieveFile::call(std::uint16_t operation, void* data)
{
    return btrieveCall(operation, positionBlock_.data(), data, &dataLength_, keyBuffer_.data(),
                       keyNumber_, clientId_.data());
}

bool BtrieveFile::clearBuffers()
{
    if (status_ != btrieve::success) {
        return false;
    }
    dataBuffer_.fill(0);
    keyBuffer_.fill(0);
    return true;
}

bool BtrieveFile::open(std::string path)
{
    // Closing comes first for a second reason: a successful close sets the status back to 0,
    // without which clearBuffers would refuse after an earlier failed read.
    if (open_ && !close()) {
        return false;
    }
    if (!clearBuffers()) {
        return false;
    }
    // The key buffer holds the path with its terminating zero; a longer
    // path leaves it empty and the record manager answers for it.
    if (path.size() < keyBuffer_.size()) {
        std::copy(path.begin(), path.end(), keyBuffer_.begin());
    }
    keyNumber_ = 0;
    dataLength_ = 0;
    status_ = call(btrieve::opOpen, dataBuffer_.data());
    open_ = status_ == btrieve::success;
    return open_;
}

bool BtrieveFile::close()
{
    // Without an open file no call is made, and the result only tells whether the last status was
    // 0.
    if (open_) {
        dataLength_ = 0;
        status_ = call(btrieve::opClose, dataBuffer_.data());
        if (status_ == btrieve::success) {
            open_ = false;
        }
    }
    return status_ == btrieve::success;
}

// The reading methods share this. End of file also stays in status_, so after the last record
// further reads return false without a call until the file is closed and opened again.
bool BtrieveFile::read(std::uint16_t operation, const char* name, void* record,
                       std::uint16_t length)
{
    keyNumber_ = 0;
    dataLength_ = length;
    status_ = call(operation, record);
    if (status_ == btrieve::success) {
        return true;
    }
    if (status_ == btrieve::endOfFile) {
        return false;
    }
    throw std::runtime_error(statusMessage(name, status_));
}

bool BtrieveFile::getFirst(void* record, std::uint16_t length)
{
    // Cleared even when the read below is refused.
    readFirst_ = false;
    if (!clearBuffers() || status_ != btrieve::success) {
        return false;
    }
    return read(btrieve::opGetFirst, "getFirst", record, length);
}

bool BtrieveFile::getNext(void* record, std::uint16_t length)
{
    if (!clearBuffers() || status_ != btrieve::success) {
        return false;
    }
    return read(btrieve::opGetNext, "getNext", record, length);
}

bool BtrieveFile::getEqual(const std::string& key, void* record, std::uint16_t length)
{
    if (!clearBuffers()) {
        return false;
    }
    // Without a zero byte find gives npos, the largest value, and the other two limits decide. A
    // key of the bytes A, B, 0, C gives n = 2; the rest of the buffer keeps the zeros from
    // clearBuffers.
    const std::size_t n = std::min({key.find('\0'), key.size(), keyBuffer_.size()});
    std::copy(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(n), keyBuffer_.begin());
    if (status_ != btrieve::success) {
        return false;
    }
    return read(btrieve::opGetEqual, "getEqual", record, length);
}

bool BtrieveFile::getStat(void* buffer)
{
    if (!clearBuffers() || status_ != btrieve::success) {
        return false;
    }
    // The reply is larger than dataBuffer_ (281 bytes against 255), so it goes straight into the
    // caller's buffer, which must hold statSize bytes.
    dataLength_ = static_cast<std::uint16_t>(btrieve::statSize);
    status_ = call(btrieve::opStat, buffer);
    if (status_ != btrieve::success) {
        throw std::runtime_error(statusMessage("getStat", status_));
    }
    return true;
}

}  // namespace mpp
