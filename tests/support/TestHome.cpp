// Every test process gets player folders of its own: XDG_DATA_HOME and XDG_CONFIG_HOME point
// into a temporary folder made before main and removed at exit, so no test (nor a game or
// runner it starts, which inherits the environment) reads or writes the player's real high
// scores and settings. XDG_RUNTIME_DIR points there too: without one the sound server's client
// library makes a /tmp/pulse-* folder for every new config folder and never removes it, and it
// tries its names in the same order in every process, so each start walks past all the earlier
// runs' folders (twenty thousand of them made a start take seven seconds). ctest runs each test in
// its own process, so tests do not see each other's rows.

#include "tests/support/TestHome.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

struct TestHome {
    std::string path;
    pid_t owner = 0;
    TestHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zel-test-home-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        path = pattern;
        owner = getpid();
        setenv("XDG_DATA_HOME", (path + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
        const std::string runtime = path + "/runtime";
        std::error_code ignored;
        std::filesystem::create_directory(runtime, ignored);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, ignored);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    ~TestHome() {
        // A forked child that returns through exit must not remove its parent's folder.
        if (path.empty() || getpid() != owner) return;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

TestHome g_home;

}  // namespace

namespace testsupport {

const std::string& testHome() { return g_home.path; }

}  // namespace testsupport
