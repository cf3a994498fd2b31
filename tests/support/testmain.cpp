#include <gtest/gtest.h>

#include "testenv.h"

int main(int argc, char** argv)
{
    qvtest::initTestLogging(argv[0]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
