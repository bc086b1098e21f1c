// The engine choice, and the clean-ups that must wait until a test's own objects are gone.
#include "support/TestBackend.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace ordivo::test {

namespace {

bool g_onServer = false;

std::vector<std::function<void()>>& pending()
{
    static std::vector<std::function<void()>> list;
    return list;
}

void runPending()
{
    std::vector<std::function<void()>> due;
    due.swap(pending());
    for (const auto& cleanup : due) {
        try {
            cleanup();
        } catch (const std::exception& e) {
            // A clean-up that fails must not hide the test's own result.
            std::fprintf(stderr, "clean-up after the test failed: %s\n", e.what());
        }
    }
}

// gtest deletes the fixture before OnTestEnd, so the test's connections are closed by then.
class CleanupListener : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { runPending(); }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { runPending(); }
};

bool takeFlag(const char* argument)
{
    const char* const prefix = "--ordivo-backend=";
    if (std::strncmp(argument, prefix, std::strlen(prefix)) != 0)
        return false;
    const char* value = argument + std::strlen(prefix);
    if (std::strcmp(value, "postgres") == 0)
        g_onServer = true;
    else if (std::strcmp(value, "sqlite") == 0)
        g_onServer = false;
    else
        throw std::invalid_argument(std::string("unknown back end: ") + value);
    return true;
}

}  // namespace

void chooseBackend(int& argc, char** argv)
{
    g_onServer = qEnvironmentVariableIsSet("ORDIVO_TEST_ON_PG");
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (!takeFlag(argv[i]))
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    ::testing::UnitTest::GetInstance()->listeners().Append(new CleanupListener);
}

bool archivesOnServer()
{
    return g_onServer;
}

void afterCurrentTest(std::function<void()> cleanup)
{
    pending().push_back(std::move(cleanup));
}

}  // namespace ordivo::test
