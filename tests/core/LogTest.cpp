/*
 * Checks where log messages go and in what form. The fixture replaces the line and box outputs
 * with sinks that collect into vectors, and messageOf() strips the time stamp so that tests can
 * compare the bare text. Print produces a line, while alert produces a line and a box. The outputs
 * are static settings of Log, so each test starts by installing the sinks and ends by removing
 * them; individual tests swap in the presenter, standard error or a log file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "zel/core/Log.h"

using zel::Log;

namespace {

// One message box as the sink or presenter received it.
struct Box {
    std::string caption, text;
};

class LogTest : public testing::Test {
  protected:
    void SetUp() override {
        Log::setLineSink([this](const std::string& line) {
            // Lines may arrive from several threads at once, and push_back on a shared vector
            // needs the lock. The box sink goes without one because the tests raise alerts from
            // the main thread alone.
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(line);
        });
        Log::setBoxSink([this](const std::string& caption, const std::string& text) {
            boxes.push_back({caption, text});
        });
    }
    void TearDown() override {
        // The sinks capture this, and the fixture object is destroyed after each test, so leaving
        // them installed would let a later message write into a dead object.
        Log::setLineSink(nullptr);
        Log::setBoxSink(nullptr);
        Log::setBoxPresenter(nullptr);
        (void)Log::setLogFile("");  // off
    }

    // The message part of a line, after checking the stamp and the single final line feed.
    static std::string messageOf(const std::string& line) {
        // The stamp has a fixed width of 20 characters: 10 for the date, 8 for the time and a
        // space after each.
        static const std::regex stamp(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} )");
        EXPECT_TRUE(std::regex_search(line, stamp)) << line.substr(0, 40);
        EXPECT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\n');
        // For an empty message this character is the stamp's closing space, so the check still
        // holds.
        EXPECT_NE(line.substr(line.size() - 2, 1), "\n") << "more than one final line feed";
        // The 21 characters removed are the stamp and the line feed. A line of 29 characters
        // leaves the 8 of "value 42".
        return line.substr(20, line.size() - 21);
    }

    std::mutex mutex;
    std::vector<std::string> lines;
    std::vector<Box> boxes;
};

// Line feeds at the end are reduced to one, while those inside the text stay. The "%.0d" case
// formats 0 as no characters at all, and even an empty message must yield a line.
TEST_F(LogTest, PrintWritesStampedLineEndingInExactlyOneLineFeed) {
    struct {
        const char* format;
        int value;
        const char* expected;
    } cases[] = {
        {"value %d", 42, "value 42"},
        {"ends with a line feed %d\n", 1, "ends with a line feed 1"},
        {"two %d\n\n", 2, "two 2"},
        {"inner\nline %d", 3, "inner\nline 3"},
        {"%.0d", 0, ""},
    };
    for (const auto& c : cases) {
        lines.clear();
        Log::print(c.format, c.value);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(messageOf(lines[0]), c.expected);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LogTest, LongMessageIsCutTheSameInLineAndBox) {
    std::string text(70000, 'a');
    text[Log::MaxMessage - 1] = 'z';  // the last byte kept
    Log::alert("%s", text.c_str());
    ASSERT_EQ(lines.size(), 1u);
    const std::string message = messageOf(lines[0]);
    // Together with the 'z' at index MaxMessage - 1, this fixes the limit at 65535 bytes of
    // message, not counting stamp or line feed.
    EXPECT_EQ(message.size(), 65535u);
    EXPECT_EQ(message.back(), 'z');
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Message");
    EXPECT_EQ(boxes[0].text, message);
}

TEST_F(LogTest, AlertShowsTheMessageWithoutStamp) {
    Log::alert("Error opening file '%s'", "x.png");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(messageOf(lines[0]), "Error opening file 'x.png'");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Error opening file 'x.png'");
}

TEST_F(LogTest, BoxSinkTakesPrecedenceOverPresenterAndNeitherIsHarmless) {
    std::vector<Box> presented;
    // The presenter refers to a local vector, so it has to be cleared before anything alerts after
    // this test.
    Log::setBoxPresenter([&](const std::string& caption, const std::string& text) {
        presented.push_back({caption, text});
    });
    Log::alert("first");
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(presented.empty());

    Log::setBoxSink(nullptr);
    Log::alert("second");
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_EQ(presented[0].caption, "Message");
    EXPECT_EQ(presented[0].text, "second");

    Log::setBoxPresenter(nullptr);
    Log::alert("third");  // nothing shown, nothing blocks
    // Each alert is logged whether or not a box could be shown.
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(LogTest, WithoutSinkLinesGoToStandardError) {
    Log::setLineSink(nullptr);
    testing::internal::CaptureStderr();
    Log::print("to the debugger output %d", 7);
    // The captured text must be a single stamped line, which messageOf() checks on the way.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messageOf(err), "to the debugger output 7");
}

TEST_F(LogTest, LogFileReceivesEveryLineToo) {
    char path[] = "/tmp/zel-log-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // The old content is there to prove that opening the log truncates the file instead of
    // appending.
    ASSERT_EQ(write(fd, "older run\n", 10), 10);  // a new log starts empty
    close(fd);
    ASSERT_TRUE(Log::setLogFile(path));
    Log::print("one");
    Log::alert("two");
    (void)Log::setLogFile("");  // off
    Log::print("not in the file");

    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    // Removed before the assertions, since a failing ASSERT returns at once and would leave the
    // file behind.
    std::remove(path);
    ASSERT_EQ(lines.size(), 3u);
    // The file must match the sink's lines byte for byte, stamps included. The third line reached
    // the sink after the file was switched off, so it must be absent.
    EXPECT_EQ(content.str(), lines[0] + lines[1]);
    // A path whose directory does not exist cannot be opened, and the caller learns of it from the
    // result.
    EXPECT_FALSE(Log::setLogFile("/nonexistent-zel-dir/run.log"));
}

TEST_F(LogTest, LinesFromTwoThreadsStayWhole) {
    auto writer = [](char c) {
        // Each thread repeats one letter, so a line mixed from both threads would match neither
        // expected string.
        const std::string text(5000, c);
        for (int i = 0; i < 50; ++i) Log::print("%s", text.c_str());
    };
    std::thread a(writer, 'a');
    std::thread b(writer, 'b');
    a.join();
    b.join();
    // Two writers of 50 lines each. Reading without the lock is fine here because both threads
    // have been joined.
    ASSERT_EQ(lines.size(), 100u);
    for (const std::string& line : lines) {
        const std::string message = messageOf(line);
        EXPECT_TRUE(message == std::string(5000, 'a') || message == std::string(5000, 'b'));
    }
}

}  // namespace
