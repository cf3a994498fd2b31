// Our own record manager behind the layer: its files, cursors, lookups and
// statistics, and its answers to files it cannot serve.
#include <fstream>

#include <gtest/gtest.h>

#include "convert/btrieve.h"
#include "convert/recordstore.h"
#include "p3files.h"
#include "tempdir.h"

namespace recordstoretest {

using namespace mpp;

namespace {

// A record buffer as long as the sample's records, since a shorter one would be refused. The text
// is built from all six bytes, as the records carry no terminating zero.
struct Rec {
    static constexpr std::size_t size = 6;
    std::array<unsigned char, size> bytes{};
    std::string text() const { return std::string(bytes.begin(), bytes.end()); }
};

// Each test works on files in its own temporary directory, through BtrieveFile with our store
// installed, and closes what it opens; TearDown then checks that the store holds no open file.
class RecordStore : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(recordStoreOpenFiles(), 0u) << "a file was left open"; }

    std::string file(const std::string& name) const { return dir_.path() + "/" + name; }

    // Records keyed by their first two bytes.
    std::string writeSample()
    {
        const std::string path = file("SAMPLE.DAT");
        // The layout gives record length, key offset and key length. The records are out of key
        // order and AA occurs twice, so both the sorting and the treatment of equal keys can be
        // seen.
        writeRecordFile(path, {6, 0, 2}, {"CC-one", "AA-two", "BB-thr", "AA-fou"});
        return path;
    }

    qvtest::TempDir dir_;
    p3test::StoreBackend backend_;
};

// Reads from the first record until a call returns false, so a file without records gives an empty
// list. The cursor keeps the status of that last call for the caller to check.
std::vector<std::string> walk(BtrieveFile& cursor)
{
    std::vector<std::string> seen;
    Rec r;
    bool more = cursor.getFirst(r);
    while (more) {
        seen.push_back(r.text());
        more = cursor.getNext(r);
    }
    return seen;
}

}  // namespace

TEST_F(RecordStore, WalksRecordsInKeyOrderWithIndependentCursors)
{
    const std::string path = writeSample();
    BtrieveFile f;
    ASSERT_TRUE(f.open(path));
    // A copy of an open file shares the file but has its own position, so moving a must not move
    // b.
    BtrieveFile a(f);
    BtrieveFile b(f);
    Rec r;
    ASSERT_TRUE(a.getFirst(r));
    ASSERT_TRUE(a.getNext(r));
    EXPECT_EQ(r.text(), "AA-fou");
    ASSERT_TRUE(b.getFirst(r));
    EXPECT_EQ(r.text(), "AA-two") << "the second cursor moved with the first";
    ASSERT_TRUE(a.getNext(r));
    EXPECT_EQ(r.text(), "BB-thr");

    BtrieveFile c(f);
    // Equal keys keep the order they were written in: AA-two comes before AA-fou, although the
    // whole text would sort the other way.
    EXPECT_EQ(walk(c), (std::vector<std::string>{"AA-two", "AA-fou", "BB-thr", "CC-one"}));
    EXPECT_EQ(c.status(), btrieve::endOfFile);
    // Closing f alone is enough; the copies hold no open file of their own, as TearDown confirms.
    ASSERT_TRUE(f.close());
}

TEST_F(RecordStore, GetEqualFindsTheFirstRecordOfAKey)
{
    BtrieveFile f;
    ASSERT_TRUE(f.open(writeSample()));
    Rec r;
    // The lookup also sets the position, so the getNext after it goes on to the second AA record.
    EXPECT_TRUE(f.getEqual("AA", r));
    EXPECT_EQ(r.text(), "AA-two");
    EXPECT_TRUE(f.getNext(r));
    EXPECT_EQ(r.text(), "AA-fou");
    // A key that is not there is an ordinary answer, false, and not an exception.
    EXPECT_FALSE(f.getEqual("ZZ", r));
    EXPECT_TRUE(f.close());
}

TEST_F(RecordStore, StatCountsTheRecords)
{
    BtrieveFile f;
    ASSERT_TRUE(f.open(writeSample()));
    std::array<unsigned char, btrieve::statSize> stat{};
    ASSERT_TRUE(f.getStat(stat.data()));
    // Looks at the lowest byte of the count only, which is enough for four records; byte 0
    // likewise holds the record length, 6.
    EXPECT_EQ(stat[btrieve::statRecordCountOffset], 4);
    EXPECT_EQ(stat[0], 6);
    EXPECT_TRUE(f.close());
}

TEST_F(RecordStore, ABufferShorterThanTheRecordIsRefused)
{
    BtrieveFile f;
    ASSERT_TRUE(f.open(writeSample()));
    std::array<unsigned char, 4> small{};
    try {
        f.getFirst(small.data(), 4);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "getFirst[ Btrieve Status: 22 ]");
    }
    // The refusal must come before any copying, so not even the four bytes that would fit are
    // written.
    EXPECT_EQ(small, (std::array<unsigned char, 4>{}));
    EXPECT_TRUE(f.close());
}

TEST_F(RecordStore, FilesItCannotServeAreRefusedAtOpen)
{
    const std::string path = writeSample();
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The stream is a temporary, closed at the end of its statement, so the file is complete when
    // its path is returned.
    auto writeRaw = [&](const std::string& name, const std::string& content) {
        std::ofstream(file(name), std::ios::binary) << content;
        return file(name);
    };
    std::string badLength = bytes;
    // Bytes 8 and 9 hold the record length; this makes it zero.
    badLength[8] = 0;
    badLength[9] = 0;
    std::string keyPastRecord = bytes;
    // Byte 10 is the key offset: a key of two bytes at 5 would end at 7, past the record's 6.
    keyPastRecord[10] = 5;
    // A directory or an empty path counts as not found. One byte too few or too many is enough for
    // a file to be refused, since its size must fit its header exactly.
    struct Case {
        std::string path;
        std::uint16_t status;
    } cases[] = {
        {file("MISSING.DAT"), recordstore::fileNotFound},
        {dir_.path(), recordstore::fileNotFound},
        {"", recordstore::fileNotFound},
        {writeRaw("TEXT.DAT", "just some text, not a record file"), recordstore::notARecordFile},
        {writeRaw("SHORT.DAT", bytes.substr(0, bytes.size() - 1)), recordstore::notARecordFile},
        {writeRaw("LONG.DAT", bytes + "x"), recordstore::notARecordFile},
        {writeRaw("ZERO.DAT", badLength), recordstore::notARecordFile},
        {writeRaw("KEY.DAT", keyPastRecord), recordstore::notARecordFile},
    };
    for (const Case& c : cases) {
        BtrieveFile f;
        EXPECT_FALSE(f.open(c.path)) << c.path;
        EXPECT_EQ(f.status(), c.status) << c.path;
    }
}

TEST_F(RecordStore, ClosedOrStrangePositionBlocksReadNothing)
{
    BtrieveFile f;
    ASSERT_TRUE(f.open(writeSample()));
    // Copied while the file is open, so it still refers to the file after f has closed it.
    BtrieveFile stale(f);
    ASSERT_TRUE(f.close());
    Rec r;
    EXPECT_THROW(stale.getFirst(r), std::runtime_error);
    EXPECT_EQ(stale.status(), recordstore::fileNotOpen);

    // An all-zero block stands for a file that was not opened. The direct call returns its status,
    // where the class above throws.
    std::array<unsigned char, btrieve::positionBlockSize> block{};
    std::uint32_t length = Rec::size;
    EXPECT_EQ(recordStoreCall(btrieve::opGetFirst, block.data(), r.bytes.data(), &length, nullptr,
                              255, 0, nullptr),
              recordstore::fileNotOpen);
    // An unknown operation is reported as such even though the block is not open either.
    EXPECT_EQ(recordStoreCall(99, block.data(), nullptr, &length, nullptr, 255, 0, nullptr),
              recordstore::invalidOperation);
}

TEST_F(RecordStore, WriterRefusesLayoutsItCouldNotServe)
{
    EXPECT_THROW(writeRecordFile(file("A.DAT"), {0, 0, 1}, {}), std::runtime_error);
    // A key of three bytes at offset 2 would end at 5, past the record length of 4. The third
    // layout is valid and fails only for its directory.
    EXPECT_THROW(writeRecordFile(file("A.DAT"), {4, 2, 3}, {}), std::runtime_error);
    EXPECT_THROW(writeRecordFile(dir_.path() + "/no/such/dir/A.DAT", {4, 0, 1}, {}),
                 std::runtime_error);
}

}  // namespace recordstoretest
