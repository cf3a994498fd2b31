// The record manager layer against a scripted record manager (every call
// recorded, statuses chosen by the test) and against client libraries of
// our own loaded from a path.
#include <dlfcn.h>
#include <cstring>
#include <deque>
#include <map>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "convert/btrieve.h"

namespace btrievetest {

using namespace mpp;

namespace {

// One call as the record manager received it. Buffers are copied into strings, because the
// caller's memory may be gone when the test looks.
struct Call {
    std::uint16_t operation;
    std::uint32_t dataLength;
    std::string key;  // the key buffer up to its first zero byte
    std::uint8_t keyLength;
    std::int8_t keyNumber;
    std::string clientId;
};

// What the scripted record manager is to answer and what it has seen so far.
struct Script {
    std::vector<Call> calls;
    // Statuses to answer, per operation, in turn; then 0.
    std::map<std::uint16_t, std::deque<std::int16_t>> statuses;
    unsigned char recordByte = 'R';
};

// The backend is a plain function without a context argument, so it reaches the running test's
// script through this pointer.
Script* script = nullptr;

// Stands in for the record manager: records the call, takes the next scripted status for its
// operation, and fills the output buffers only when that status is 0. It needs script to be set.
std::int16_t scripted(std::uint16_t operation, void* positionBlock, void* data,
                      std::uint32_t* dataLength, void* key, std::uint8_t keyLength,
                      std::int8_t keyNumber, void* clientId)
{
    const char* k = static_cast<const char*>(key);
    // strnlen keeps the read within keyLength when the key has no zero byte. The client id is
    // taken as 16 raw bytes, zeros included, so a test can compare all of it.
    script->calls.push_back({operation, *dataLength, std::string(k, strnlen(k, keyLength)),
                             keyLength, keyNumber,
                             std::string(static_cast<const char*>(clientId), 16)});
    std::int16_t status = 0;
    // An operation nobody scripted gets an empty queue here and so answers 0.
    auto& queue = script->statuses[operation];
    if (!queue.empty()) {
        status = queue.front();
        queue.pop_front();
    }
    if (status == 0 && operation == btrieve::opOpen) {
        std::memset(positionBlock, 0x5A, btrieve::positionBlockSize);
    }
    if (status == 0 && (operation == btrieve::opGetFirst || operation == btrieve::opGetNext ||
                        operation == btrieve::opGetEqual)) {
        // Writes as many bytes as the caller announced, so a length larger than the test's buffer
        // would overrun it.
        std::memset(data, script->recordByte, *dataLength);
    }
    if (status == 0 && operation == btrieve::opStat) {
        std::memset(data, 0, *dataLength);
        // Only one byte of the cleared buffer is set, so finding 7 there shows that the answer
        // reached the caller's buffer.
        static_cast<unsigned char*>(data)[btrieve::statRecordCountOffset] = 7;
    }
    return status;
}

class BtrieveLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pointer is set before the backend is installed, so no call can find it null.
        script = &script_;
        setBtrieveClientLibrary("");
        setBtrieveBackend(&scripted);
    }
    void TearDown() override
    {
        // The reverse order of SetUp. Objects local to a test body are already destroyed by now,
        // so their Stop calls were still recorded.
        setBtrieveBackend(nullptr);
        script = nullptr;
    }

    // The operations alone, in call order, for tests that check a sequence and not its arguments.
    std::vector<std::uint16_t> operations() const
    {
        std::vector<std::uint16_t> ops;
        for (const Call& c : script_.calls) {
            ops.push_back(c.operation);
        }
        return ops;
    }

    Script script_;
};

using Ops = std::vector<std::uint16_t>;
constexpr std::uint16_t Open = btrieve::opOpen, Close = btrieve::opClose,
                        GetEqual = btrieve::opGetEqual, GetNext = btrieve::opGetNext,
                        GetFirst = btrieve::opGetFirst, Stat = btrieve::opStat,
                        Stop = btrieve::opStop, Version = btrieve::opVersion;

// Gives the message of a runtime_error, or an empty string when nothing was thrown. Other
// exception types pass through and fail the test.
std::string thrownBy(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

// With neither a backend nor a library path, an object can still be built, copied and asked to
// read: each request returns false and the status stays noLibrary. Only the direct call throws.
TEST(BtrieveNoLibrary, EveryObjectRefusesWithoutCallingAnything)
{
    setBtrieveBackend(nullptr);
    setBtrieveClientLibrary("");
    {
        BtrieveFile f;
        EXPECT_FALSE(isBtrieveLoaded());
        EXPECT_EQ(f.status(), btrieve::noLibrary);
        EXPECT_FALSE(f.isReady());
        EXPECT_FALSE(f.isStarted());
        EXPECT_FALSE(f.open("/tmp/none"));
        std::array<unsigned char, 10> record{};
        EXPECT_FALSE(f.getFirst(record.data(), 10));
        EXPECT_FALSE(f.getNext(record.data(), 10));
        EXPECT_FALSE(f.getEqual("key", record.data(), 10));
        EXPECT_FALSE(f.getStat(record.data()));
        BtrieveFile copy(f);
        EXPECT_EQ(copy.status(), btrieve::noLibrary);
    }
    EXPECT_EQ(thrownBy([] { btrieveCall(0, nullptr, nullptr, nullptr, nullptr, 0, nullptr); }),
              "Btrlib: BTRCALLID is a bad pointer");
}

// The first object sends Version when it is built, and the last one sends Stop when it is
// destroyed. The inner block ends the object's life before the full sequence is checked.
TEST_F(BtrieveLayer, VersionRegistersTheClient)
{
    {
        BtrieveFile f;
        EXPECT_TRUE(f.isReady());
        EXPECT_TRUE(isBtrieveLoaded());
        ASSERT_EQ(script_.calls.size(), 1u);
        const Call& v = script_.calls[0];
        EXPECT_EQ(v.operation, Version);
        EXPECT_EQ(v.dataLength, 15u);
        EXPECT_EQ(v.keyLength, 255);
        EXPECT_EQ(v.keyNumber, 0);
        // Twelve zero bytes, then "MT2" and its closing zero: 16 bytes, the length the script
        // records.
        EXPECT_EQ(v.clientId, std::string(12, '\0') + std::string("MT2\0", 4));
    }
    EXPECT_EQ(operations(), (Ops{Version, Stop}));
    EXPECT_FALSE(isBtrieveLoaded());
}

// Started and ready are separate: status 35 leaves the object started but not ready, and Stop is
// still owed. After status 20 it is not started, so no Stop is sent.
TEST_F(BtrieveLayer, VersionStatusDecidesStartedAndStop)
{
    struct Case {
        std::int16_t status;
        bool started;
        Ops sent;
    } cases[] = {
        {0, true, {Version, Stop}},
        {20, false, {Version}},
        {35, true, {Version, Stop}},
    };
    for (const Case& c : cases) {
        // The script lives for the whole test, so calls of the previous case must go before the
        // sequence is compared.
        script_.calls.clear();
        script_.statuses[Version] = {c.status};
        {
            BtrieveFile f;
            EXPECT_EQ(f.isStarted(), c.started) << c.status;
            EXPECT_EQ(f.isReady(), c.status == 0) << c.status;
        }
        EXPECT_EQ(operations(), c.sent) << c.status;
    }
}

TEST_F(BtrieveLayer, EndOfFileIsStickyUntilClose)
{
    BtrieveFile f;
    ASSERT_TRUE(f.open("/data/DEMOACT.P3"));
    std::array<unsigned char, 8> record{};
    // The first getNext succeeds and the second meets status 9, the end of the file.
    script_.statuses[GetNext] = {0, 9};
    EXPECT_TRUE(f.getFirst(record.data(), 8));
    EXPECT_EQ(record[0], 'R');
    EXPECT_TRUE(f.getNext(record.data(), 8));
    EXPECT_FALSE(f.getNext(record.data(), 8));
    EXPECT_EQ(f.status(), btrieve::endOfFile);
    // From here on reads must fail without a call, getFirst included. Only close sets the status
    // back to 0.
    const std::size_t before = script_.calls.size();
    EXPECT_FALSE(f.getNext(record.data(), 8));
    EXPECT_FALSE(f.getFirst(record.data(), 8));
    EXPECT_EQ(script_.calls.size(), before) << "a read after the end reaches the record manager";
    EXPECT_TRUE(f.close());
    EXPECT_EQ(f.status(), 0);
    EXPECT_FALSE(f.isOpen());
    // No Stop at the end, as f is still alive. The refused reads left no trace, and index 2 is the
    // getFirst.
    EXPECT_EQ(operations(), (Ops{Version, Open, GetFirst, GetNext, GetNext, Close}));
    EXPECT_EQ(script_.calls[2].dataLength, 8u);
}

// Failures other than the end of the file throw, with the name of the method and the status in the
// message. For getStat even status 9 throws, though getNext takes it as a quiet end.
TEST_F(BtrieveLayer, FailedReadsThrowWithTheStatus)
{
    std::array<unsigned char, btrieve::statSize> buffer{};
    struct Case {
        std::uint16_t operation;
        std::int16_t status;
        std::function<void(BtrieveFile&)> read;
        std::string message;
    } cases[] = {
        {GetFirst, 5, [&](BtrieveFile& f) { f.getFirst(buffer.data(), 8); },
         "getFirst[ Btrieve Status: 5 ]"},
        {GetNext, 22, [&](BtrieveFile& f) { f.getNext(buffer.data(), 8); },
         "getNext[ Btrieve Status: 22 ]"},
        {GetEqual, 4, [&](BtrieveFile& f) { f.getEqual("k", buffer.data(), 8); },
         "getEqual[ Btrieve Status: 4 ]"},
        {Stat, 9, [&](BtrieveFile& f) { f.getStat(buffer.data()); },
         "getStat[ Btrieve Status: 9 ]"},
        {GetFirst, -1, [&](BtrieveFile& f) { f.getFirst(buffer.data(), 8); },
         "getFirst[ Btrieve Status: -1 ]"},
    };
    for (const Case& c : cases) {
        // A new object for each case, because a failed read leaves its object not ready.
        BtrieveFile f;
        ASSERT_TRUE(f.open("/data/DEMOACT.P3"));
        // Scripted after the open, so that the read under test is the one to meet the status.
        script_.statuses[c.operation] = {c.status};
        EXPECT_EQ(thrownBy([&] { c.read(f); }), c.message);
        EXPECT_FALSE(f.isReady());
    }
}

// getStat takes no length, so the caller's buffer must hold statSize bytes: the layer announces
// that size and the script fills all of it.
TEST_F(BtrieveLayer, StatReadsIntoTheWholeBuffer)
{
    BtrieveFile f;
    ASSERT_TRUE(f.open("/data/DEMOACT.P3"));
    std::array<unsigned char, btrieve::statSize> buffer{};
    EXPECT_TRUE(f.getStat(buffer.data()));
    EXPECT_EQ(buffer[btrieve::statRecordCountOffset], 7);
    EXPECT_EQ(script_.calls.back().dataLength, btrieve::statSize);
}

TEST_F(BtrieveLayer, OpenPassesThePathAndClosesAnEarlierFile)
{
    BtrieveFile f;
    // A failed open returns false and keeps the status; unlike a failed read it does not throw.
    script_.statuses[Open] = {12};
    EXPECT_FALSE(f.open("/data/NONEACT.P3"));
    EXPECT_EQ(f.status(), 12);
    EXPECT_FALSE(f.isOpen());

    BtrieveFile g;
    ASSERT_TRUE(g.open("/data/DEMOACT.P3"));
    ASSERT_TRUE(g.open("/data/DEMOREL.P3"));
    std::vector<Call> calls = script_.calls;
    ASSERT_GE(calls.size(), 3u);
    // Counted from the end, since the calls made for f come first in the list. The second open
    // closes the first file before it opens its own.
    EXPECT_EQ(calls[calls.size() - 3].operation, Open);
    EXPECT_EQ(calls[calls.size() - 3].key, "/data/DEMOACT.P3");
    EXPECT_EQ(calls[calls.size() - 2].operation, Close);
    EXPECT_EQ(calls.back().operation, Open);
    EXPECT_EQ(calls.back().key, "/data/DEMOREL.P3");
    EXPECT_EQ(calls.back().dataLength, 0u);

    // A path longer than the key buffer is not cut to some other name.
    script_.statuses[Open] = {12};
    // The path has 301 characters, more than the 8-bit key length can express. The record manager
    // is handed an empty name instead of a shortened one, which might belong to another file.
    BtrieveFile h;
    EXPECT_FALSE(h.open("/" + std::string(300, 'x')));
    EXPECT_EQ(script_.calls.back().key, "");
}

TEST_F(BtrieveLayer, GetEqualCopiesTheKeyUpToItsFirstZeroByte)
{
    BtrieveFile f;
    ASSERT_TRUE(f.open("/data/DEMODIR.P3"));
    std::array<unsigned char, 504> record{};
    EXPECT_TRUE(f.getEqual(std::string("AB\0CD", 5), record.data(), 504));
    EXPECT_EQ(script_.calls.back().key, "AB");
    EXPECT_EQ(script_.calls.back().dataLength, 504u);
    // Leading blanks and bytes above 0x7F belong to the key and must arrive unchanged.
    EXPECT_TRUE(f.getEqual("    \xA3\x86\x01", record.data(), 504));
    EXPECT_EQ(script_.calls.back().key, "    \xA3\x86\x01");
}

TEST_F(BtrieveLayer, CopiesShareThePositionBlockAndKeepTheLibrary)
{
    auto original = std::make_unique<BtrieveFile>();
    ASSERT_TRUE(original->open("/data/DEMOACT.P3"));
    BtrieveFile copy(*original);
    EXPECT_TRUE(copy.isOpen());
    // A copy of an open file starts with readFirst set while the original's stays clear; the
    // copy's own getFirst clears it.
    EXPECT_TRUE(copy.readFirst());
    EXPECT_FALSE(original->readFirst());
    std::array<unsigned char, 4> record{};
    EXPECT_TRUE(copy.getFirst(record.data(), 4));
    EXPECT_FALSE(copy.readFirst());

    // Closing and destroying the original must not take the library away from the copy, which
    // still counts as a user of it.
    ASSERT_TRUE(original->close());
    original.reset();
    EXPECT_TRUE(isBtrieveLoaded()) << "released while a copy is alive";
    EXPECT_TRUE(copy.isReady());
}

TEST_F(BtrieveLayer, LastObjectReleasesTheLibrary)
{
    {
        BtrieveFile a;
        BtrieveFile b(a);
        EXPECT_TRUE(isBtrieveLoaded());
    }
    EXPECT_FALSE(isBtrieveLoaded());
    // Releasing again with no object left must be harmless.
    releaseBtrieveLibrary();
    EXPECT_FALSE(isBtrieveLoaded());
}

// Runs the real loading path: with no backend installed, the layer has to load the client library
// from the path it is given. TearDown clears that path so that later tests do not load it.
class BtrieveClientLibrary : public ::testing::Test {
protected:
    void SetUp() override { setBtrieveBackend(nullptr); }
    void TearDown() override { setBtrieveClientLibrary(""); }

    static bool stillMapped(const char* path)
    {
        // RTLD_NOLOAD gives a handle only if the library is already in the process, but that
        // handle counts as a reference. Without the dlclose the check itself would keep the
        // library mapped.
        void* h = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
        if (h) {
            dlclose(h);
        }
        return h != nullptr;
    }
};

TEST_F(BtrieveClientLibrary, LoadsFromAnAbsolutePathAndUnloadsAfterTheLastObject)
{
    setBtrieveClientLibrary(QV_FAKE_BTRIEVE_CLIENT);
    {
        BtrieveFile f;
        EXPECT_TRUE(isBtrieveLoaded());
        EXPECT_TRUE(f.isReady());
        EXPECT_TRUE(stillMapped(QV_FAKE_BTRIEVE_CLIENT));
        EXPECT_TRUE(f.open("/data/DEMOACT.P3"));
        EXPECT_TRUE(f.close());
    }
    // The object is gone after the block, so the library must be released and also unmapped from
    // the process.
    EXPECT_FALSE(isBtrieveLoaded());
    EXPECT_FALSE(stillMapped(QV_FAKE_BTRIEVE_CLIENT));
}

TEST_F(BtrieveClientLibrary, RefusesWhatIsNotAnAbsolutePathToALibraryWithTheEntry)
{
    const std::string path = QV_FAKE_BTRIEVE_CLIENT;
    const std::string bare = path.substr(path.rfind('/') + 1);
    // In turn: no path, a bare name, a relative path, a file that does not exist, and a library
    // without the entry point.
    const std::string candidates[] = {
        "", bare, "./" + bare, path + ".missing", QV_FAKE_NO_ENTRY,
    };
    for (const std::string& candidate : candidates) {
        setBtrieveClientLibrary(candidate);
        {
            BtrieveFile f;
            EXPECT_FALSE(isBtrieveLoaded()) << candidate;
            EXPECT_EQ(f.status(), btrieve::noLibrary) << candidate;
            EXPECT_FALSE(f.isReady()) << candidate;
        }
        // The library without the entry has to be opened to find that out, so refusing it must
        // also close it again.
        EXPECT_FALSE(stillMapped(QV_FAKE_NO_ENTRY)) << candidate;
    }
}

}  // namespace btrievetest
