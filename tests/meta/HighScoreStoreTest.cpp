/*
 * Runs the high score store on real temporary folders: with no file, a damaged file, a folder that
 * cannot be written, and several processes. load reads the file into the store's table, while add
 * puts a row in, saves, and returns the row's index; unsaved tells whether rows are held in memory
 * only. The process tests fork and use setBeforeRenameHook to stop a child between writing the new
 * file and renaming it into place. Children leave through _exit, and the parent judges them by
 * exit status and by the file they leave.
 */
#include "game/meta/HighScoreStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "game/meta/HighScoreFile.h"
#include "game/meta/UserFiles.h"
#include "tests/meta/MetaTestSupport.h"

namespace bricks {

namespace {

using metatest::LogLines;
using metatest::TempFolder;
namespace fs = std::filesystem;

// Level and date are fixed, so rows differ only in name and score.
HighScore row(const std::string& name, int64_t score) {
    return {name, score, 1, "2026-12-31T17:50:00Z"};
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(HighScoreStore, RowsLastAcrossStoresAndTheFolderIsMade) {
    TempFolder temp;
    // Neither of the two last folders exists yet, so the store has to make both.
    const std::string folder = temp.path + "/deeper/zel-bricks";
    {
        HighScoreStore store(folder);
        EXPECT_TRUE(store.load().empty());
        EXPECT_EQ(store.add(row("Ann", 300)), 0);
        // Bob's 500 goes above Ann's 300, so this row gets index 0 as well.
        EXPECT_EQ(store.add(row("Bob", 500)), 0);
        EXPECT_FALSE(store.unsaved());
    }
    // A new store has no rows in memory, so what it loads must have come from the file.
    HighScoreStore again(folder);
    ASSERT_EQ(again.load().rows().size(), 2u);
    EXPECT_EQ(again.table().rows()[0].name, "Bob");
    EXPECT_EQ(again.table().rows()[1].name, "Ann");
    // The new folder must be open to its owner alone: exactly read, write and enter, with nothing
    // for group or others.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(HighScoreStore, ADamagedFileIsKeptAsideOnceToldAndAFreshTableBegins) {
    TempFolder temp;
    const fs::path file = fs::path(temp.path) / HighScoreStore::FileName;
    LogLines log;
    const char* damaged[] = {"{\"version\": 1, \"scores\": [{\"na", "\x00\x01garbage"};
    HighScoreStore store(temp.path);
    // Numbers the expected names, .damaged-1 and then .damaged-2, in step with the files set
    // aside.
    int n = 1;
    for (const char* text : damaged) {
        writeText(file, text);
        EXPECT_TRUE(store.load().empty());
        const fs::path aside = file.string() + ".damaged-" + std::to_string(n++);
        EXPECT_EQ(readText(aside), text)
            << aside;  // a second damaged file does not replace the first
        EXPECT_FALSE(fs::exists(file));
    }
    // Both files were loaded through the same store, which reports damage only the first time.
    EXPECT_EQ(log.count("is damaged"), 1);
    EXPECT_EQ(store.add(row("Ann", 100)), 0);
    EXPECT_EQ(HighScoreStore(temp.path).load().rows().size(), 1u);
}

TEST(HighScoreStore, AFolderThatCannotBeWrittenKeepsTheRowsInMemoryAndSaysSoOnce) {
    TempFolder temp;
    writeText(fs::path(temp.path) / "file", "");
    fs::create_directory(fs::path(temp.path) / "locked");
    // Without the write permission the folder can be entered and listed, but no file can be
    // created in it.
    fs::permissions(fs::path(temp.path) / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const bool rootWritesAnyway = geteuid() == 0;
    struct Case {
        std::string folder;
        bool skip;
    };
    const Case cases[] = {
        {"/proc/zel-bricks", false},                // a folder nothing can make
        {temp.path + "/file/zel-bricks", false},    // a file where a folder should be
        {temp.path + "/locked", rootWritesAnyway},  // read-only (root writes there anyway)
    };
    for (const Case& c : cases) {
        if (c.skip) continue;
        // Log and store are new for each case, so the count of one message below applies to each
        // folder separately.
        LogLines log;
        HighScoreStore store(c.folder);
        EXPECT_EQ(store.add(row("Ann", 100)), 0) << c.folder;
        EXPECT_EQ(store.add(row("Bob", 200)), 0) << c.folder;
        // 150 falls between Bob's 200 and Ann's 100, which gives index 1 and leaves Ann last at
        // index 2. Ranking works the same when nothing can be saved.
        EXPECT_EQ(store.add(row("Cy", 150)), 1) << c.folder;
        EXPECT_TRUE(store.unsaved()) << c.folder;
        // Loading while rows are unsaved must keep them, not replace them with the empty table
        // that the folder would give.
        ASSERT_EQ(store.load().rows().size(), 3u) << c.folder;
        EXPECT_EQ(store.table().rows()[2].name, "Ann");
        EXPECT_EQ(log.count("High scores are not saved"), 1) << c.folder;
    }
}

// Two games end at once: both children wait at a pipe, then add their row. The first to take
// the lock pauses between its write and its rename, so the second reads the table while the
// first still holds it: without the lock and the re-read one row would be lost.
TEST(HighScoreStore, TwoProcessesEndingGamesAtOnceBothKeepTheirRows) {
    TempFolder temp;
    HighScoreStore(temp.path).add(row("Old", 50));
    // The pipe is the starting gate: each child blocks in read until the parent has forked both
    // and writes one byte for each.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            // The child gives up its own write end, so that its read returns end of file, not a
            // wait for ever, once every other write end is closed.
            close(go[1]);
            char byte;
            if (read(go[0], &byte, 1) != 1) _exit(3);
            // Both children set the pause, because either may be the first to get the lock.
            setBeforeRenameHook([](const std::string&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
            });
            HighScoreStore store(temp.path);
            (void)store.load();
            // The scores are 100 and 101, so Second ranks above First whichever process saves
            // first, and the final order can be checked exactly.
            const int index = store.add(row(i == 0 ? "First" : "Second", 100 + i));
            // _exit skips destructors, so the child's copy of temp does not act on the folder that
            // the parent still uses. Failed expectations in a child would not reach the parent, so
            // the result travels as the exit status.
            _exit(index >= 0 && !store.unsaved() ? 0 : 1);
        }
    }
    close(go[0]);
    ASSERT_EQ(write(go[1], "gg", 2), 2);
    close(go[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    HighScoreStore store(temp.path);
    const HighScoreTable& table = store.load();
    ASSERT_EQ(table.rows().size(), 3u);
    EXPECT_EQ(table.rows()[0].name, "Second");
    EXPECT_EQ(table.rows()[1].name, "First");
    EXPECT_EQ(table.rows()[2].name, "Old");
}

TEST(HighScoreStore, AWriterKilledBetweenWriteAndRenameLeavesTheOldTableWhole) {
    TempFolder temp;
    {
        HighScoreStore store(temp.path);
        store.add(row("Ann", 300));
        store.add(row("Bob", 200));
    }
    const fs::path file = fs::path(temp.path) / HighScoreStore::FileName;
    const std::string before = readText(file);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGKILL cannot be caught, so the child dies at this point with no chance to tidy up.
        setBeforeRenameHook([](const std::string&) { raise(SIGKILL); });
        HighScoreStore(temp.path).add(row("Cy", 900));
        // Reached only if the hook did not run; the parent then sees a normal exit and its
        // WIFSIGNALED check fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(readText(file), before);
    LogLines log;
    HighScoreStore after(temp.path);
    ASSERT_EQ(after.load().rows().size(), 2u);
    // Whatever the killed writer left behind must not be taken for a damaged table.
    EXPECT_EQ(log.count("damaged"), 0);
    EXPECT_EQ(after.add(row("Cy", 900)), 0);  // the killed writer left the lock free
}

}  // namespace

}  // namespace bricks
