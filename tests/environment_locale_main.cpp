// The entry of the test programs that run without Qt. They take the locale from the environment,
// as the program does (its Qt application sets it at start-up), so that a test run in another
// language meets what a user there meets.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
