// A bound on every test of a test program: a test (or the set-up, tear-down
// or ending around it) that has not ended within its time stops the program
// with a message that names it and the stack it was stuck on, so that a test
// that hangs fails with its name where the whole run would otherwise wait
// for ever. Call once from each test main, after InitGoogleTest.
#pragma once

#include <pthread.h>

#include <chrono>
#include <cstddef>

namespace qvtest {

// Several times the longest walk on two busy cores; QV_TEST_TIME_LIMIT, a
// number of seconds, sets another (the sanitizers' slower run gives an hour).
constexpr std::chrono::seconds kTestTimeLimit{1200};

void limitEachTest();

// Ends the program stuck on thread `stuck`: writes `told` (`size` bytes,
// made before the time ran out, as the stuck thread may hold the allocator
// or the standard streams), prints that thread's stack and ends with its
// signal, or ends plainly if even that cannot print.
[[noreturn]] void stopStuckProgram(const char* told, std::size_t size, pthread_t stuck);

}  // namespace qvtest
