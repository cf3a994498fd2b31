// Runs the whole executable under the locale named by QV_TEST_LOCALE, the
// way a user's program runs under theirs.
#include <clocale>
#include <cstdlib>
#include <locale>
#include <string>

#include <gtest/gtest.h>

namespace localeenvironment {

namespace {

const char* requestedLocale()
{
    return std::getenv("QV_TEST_LOCALE");
}

bool gLocaleActive = false;

class LocaleEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        const char* name = requestedLocale();
        if (!name)
            return;
        gLocaleActive = std::setlocale(LC_ALL, name) != nullptr;
        if (gLocaleActive) {
            try {
                std::locale::global(std::locale(name));
            } catch (const std::runtime_error&) {
            }
        }
    }

    void TearDown() override
    {
        if (gLocaleActive) {
            std::setlocale(LC_ALL, "C");
            std::locale::global(std::locale::classic());
        }
    }
};

const testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new LocaleEnvironment);

}  // namespace

// Proves that a run under another locale is one: its decimal point is not
// the C locale's.
TEST(Locale, RequestedLocaleIsInForce)
{
    const char* name = requestedLocale();
    if (!name)
        GTEST_SKIP() << "no locale requested";
    if (!gLocaleActive)
        GTEST_SKIP() << "locale " << name << " is not installed";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 2.5);
    EXPECT_STREQ(buffer, "2,5");
}

}  // namespace localeenvironment
