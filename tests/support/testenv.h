// What every test executable shares: where fixtures live and where
// artifacts (screenshots, rendered images) go.
#pragma once

#include <string>

namespace qvtest {

// Folder of the checked-in fixtures (tests/data).
std::string dataDir();

// Folder in the build tree for files that tests leave for people to look at.
// Created on first use.
std::string artifactDir();

// Logs to stderr only, never to files: call once from each test main.
void initTestLogging(const char* argv0);

// A failed assertion of the toolkit's library fails the running test with
// its text, and the test goes on. The library's own answer to it is a
// dialog asking whether to stop, which in a test program nobody sees or
// answers: the test would wait on it for ever. Call once from each test
// main.
void failOnLibraryAsserts();

// The program's exit status once its tests have run (`ran`, what the run
// returned) and it has taken down what it set up: a failed assertion of the
// library after the last test (as the windows are destroyed) fails it too.
// Past here no test is left to fail: the library's assertions are ignored.
int testsResult(int ran);

}  // namespace qvtest
