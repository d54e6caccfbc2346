#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zel/core/Clock.h"
#include "zel/core/File.h"
#include "zel/core/Log.h"

// The test binary links with --wrap=fread: the file layer's reads come here. A test may cap how
// many bytes the next reads deliver, as a file that shrinks after it was measured would.
static std::atomic<long> g_freadCap{-1};
extern "C" size_t __real_fread(void* buffer, size_t size, size_t count, FILE* stream);
extern "C" size_t __wrap_fread(void* buffer, size_t size, size_t count, FILE* stream) {
    const long cap = g_freadCap.load();
    if (cap >= 0 && size == 1 && count > static_cast<size_t>(cap)) count = static_cast<size_t>(cap);
    return __real_fread(buffer, size, count, stream);
}

namespace {

namespace fs = std::filesystem;
using zel::File;
using zel::Log;

class FileTest : public testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zel-file-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        Log::setLineSink([this](const std::string& line) { lines.push_back(line); });
        Log::setBoxSink(
            [this](const std::string&, const std::string& text) { boxes.push_back(text); });
    }
    void TearDown() override {
        g_freadCap = -1;
        Log::setLineSink(nullptr);
        Log::setBoxSink(nullptr);
        zel::Clock::setSource(nullptr);
        fs::remove_all(dir);
    }
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string dir;
    std::vector<std::string> lines;
    std::vector<std::string> boxes;
};

TEST_F(FileTest, MissingFileReportsOnStandardErrorAndBoxOnlyWhenAsked) {
    for (bool report : {false, true}) {
        SCOPED_TRACE(report);
        boxes.clear();
        const std::string path = dir + "/missing.png";
        File file(path, false);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(file.open("rb", report));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "The following error occurred: No such file or directory\n");
        if (report) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], "Error opening file '" + path + "'");
        } else {
            EXPECT_TRUE(boxes.empty());
        }
    }
}

TEST_F(FileTest, ReadFileOfMissingOrEmptyFileIsEmpty) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(zel::readFile(dir + "/nothing.txt"), "");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(boxes.size(), 1u);

    boxes.clear();
    EXPECT_EQ(zel::readFile(write("empty.txt", "")), "");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FileTest, ReadFileReturnsBytesUntranslated) {
    const std::string bytes("line\r\nzero\0byte\xff", 16);
    EXPECT_EQ(zel::readFile(write("data.bin", bytes)), bytes);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FileTest, ShortReadInReadFileKeepsFullLengthWithZeroTailAndAlwaysAlerts) {
    const std::string path = write("level.txt", "0123456789");
    g_freadCap = 4;
    const std::string got = zel::readFile(path, "rb", false);
    g_freadCap = -1;
    EXPECT_EQ(got, std::string("0123\0\0\0\0\0\0", 10));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Error reading file '" + path + "'");
}

// The loaders' whole-file read tells a missing file from an empty one, and after a short read
// holds only what arrived: a decoder must not take a zero tail for the file's own bytes.
TEST_F(FileTest, ReadWholeFileTellsMissingFromEmptyAndKeepsOnlyWhatArrived) {
    std::vector<uint8_t> bytes{1, 2, 3};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(zel::readWholeFile(dir + "/nothing.png", false, bytes));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(boxes.empty()) << "not asked to report";

    EXPECT_TRUE(zel::readWholeFile(write("empty.png", ""), true, bytes));
    EXPECT_TRUE(bytes.empty());

    const std::string path = write("short.png", "0123456789");
    g_freadCap = 4;
    EXPECT_TRUE(zel::readWholeFile(path, false, bytes));
    g_freadCap = -1;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Error reading file '" + path + "'");
}

TEST_F(FileTest, SizeIsMeasuredOnceAndLeavesPositionAtStart) {
    const std::string path = write("grow.txt", "0123456789");
    File file(path, false);
    ASSERT_TRUE(file.open("rb", true));
    EXPECT_EQ(file.size(), 10);
    std::ofstream(path, std::ios::app) << "more";  // grows through a second handle
    EXPECT_EQ(file.size(), 10);
    char head[3];
    EXPECT_EQ(file.read(head, 3), 3);
    EXPECT_EQ(std::string(head, 3), "012");
    file.close();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FileTest, ReadDeliveringFewerBytesThanAskedAlerts) {
    const std::string path = write("short.txt", "0123456789");
    File file(path, false);
    ASSERT_TRUE(file.open("rb", true));
    char buffer[32] = {};
    EXPECT_EQ(file.read(buffer, 4), 4);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(file.read(buffer, 20), 6);  // only the rest of the file is left
    EXPECT_EQ(std::string(buffer, 6), "456789");
    file.close();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Error reading file '" + path + "'");
}

// A FIFO, a directory or a device in place of an asset is refused at once (a blocking open of a
// FIFO would wait for a writer forever), by every whole-file read, with the file's name.
TEST_F(FileTest, OnlyRegularFilesAreReadAndTheOpenNeverBlocks) {
    const std::string fifo = dir + "/level_0.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir + "/menu.xml");
    struct Case {
        std::string path;
        const char* kind;
    } cases[] = {{fifo, "a FIFO"}, {dir + "/menu.xml", "a directory"}, {"/dev/zero", "a device"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        boxes.clear();
        const std::string expected =
            "Error opening file '" + c.path + "': " + c.kind + ", not a regular file";
        EXPECT_EQ(zel::readFile(c.path, "rb", false), "");
        std::vector<uint8_t> bytes;
        EXPECT_FALSE(zel::readWholeFile(c.path, false, bytes));
        EXPECT_EQ(boxes, std::vector<std::string>(2, expected));
    }
}

// Sizes are 64-bit and measured before anything is allocated: files of 2 GiB - 1, 2 GiB and
// 4 GiB + 5 bytes (sparse, so nothing is written) are each refused by size, not read as empty or
// as their first bytes; a file at its cap is read whole, one byte more is refused.
TEST_F(FileTest, SizesAreSixtyFourBitAndEachReadHasItsCap) {
    struct Case {
        int64_t size;
        uint64_t cap;
        bool read;
    } cases[] = {
        {(int64_t(1) << 31) - 1, zel::FileCap::Document, false},
        {int64_t(1) << 31, zel::FileCap::Font, false},
        {(int64_t(1) << 32) + 5, zel::FileCap::Picture, false},
        {10, 10, true},
        {11, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        boxes.clear();
        const std::string path = dir + "/sparse.xml";
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, c.size), 0);
        ::close(fd);
        File file(path, false);
        ASSERT_TRUE(file.open("rb", true));
        EXPECT_EQ(file.size(), c.size);
        file.close();

        std::vector<uint8_t> bytes;
        EXPECT_EQ(zel::readWholeFile(path, true, bytes, c.cap), c.read);
        EXPECT_EQ(zel::readFile(path, "rb", true, c.cap).size(), c.read ? size_t(c.size) : 0u);
        EXPECT_EQ(bytes.size(), c.read ? size_t(c.size) : 0u);
        if (c.read) {
            EXPECT_TRUE(boxes.empty());
        } else {
            const std::string expected = "File '" + path + "' is " + std::to_string(c.size) +
                                         " bytes, larger than the " + std::to_string(c.cap) +
                                         " allowed";
            EXPECT_EQ(boxes, std::vector<std::string>(2, expected));
        }
    }
}

zel::Clock::TimeOfDay g_fakeNow;
zel::Clock::TimeOfDay fakeNow() { return g_fakeNow; }

TEST_F(FileTest, TraceLinesShowSecondsOnTheFileLayerClock) {
    // The file layer's clock may already run from an earlier test, so compare two readings.
    g_fakeNow = zel::Clock::now();
    zel::Clock::setSource(fakeNow);
    File first("assets/a.png", true);
    g_fakeNow.usec += 250000;
    g_fakeNow.sec += 1;
    File second("assets/b.png", true);
    File silent("assets/c.png", false);
    ASSERT_EQ(lines.size(), 2u);
    float t1 = -1.0f, t2 = -1.0f;
    char name1[64] = {}, name2[64] = {};
    ASSERT_EQ(std::sscanf(lines[0].c_str() + 20, "[%fs] File %63s", &t1, name1), 2) << lines[0];
    ASSERT_EQ(std::sscanf(lines[1].c_str() + 20, "[%fs] File %63s", &t2, name2), 2) << lines[1];
    EXPECT_STREQ(name1, "assets/a.png");
    EXPECT_STREQ(name2, "assets/b.png");
    EXPECT_NEAR(t2 - t1, 1.25f, 0.0015f);
}

}  // namespace
