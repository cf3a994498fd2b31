/*
 * Runs the tests without starting a wxApp, once logging, time limit and assertion handling are set
 * up.
 */
#include <gtest/gtest.h>

#include "testenv.h"
#include "timelimit.h"

int main(int argc, char** argv)
{
    qvtest::initTestLogging(argv[0]);
    ::testing::InitGoogleTest(&argc, argv);
    qvtest::limitEachTest();
    qvtest::failOnLibraryAsserts();
    return qvtest::testsResult(RUN_ALL_TESTS());
}
