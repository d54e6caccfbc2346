#pragma once
// The test process's own temporary folder (TestHome.cpp): made before main, removed at exit.
// Tests that need throwaway files put them there, so they go with it.

#include <string>

namespace testsupport {

// The folder's path; empty when it could not be made.
const std::string& testHome();

}  // namespace testsupport
