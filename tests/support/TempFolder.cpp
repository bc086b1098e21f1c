// Keeps the folder of a failed test and says where it is.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace ordivo::test {

TempFolder::TempFolder() : m_dir(QDir::tempPath() + "/ordivo-test-XXXXXX") {}

TempFolder::~TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info && info->result() && info->result()->Failed()) {
        m_dir.setAutoRemove(false);
        std::fprintf(stderr, "kept test folder %s\n", qPrintable(m_dir.path()));
    }
}

}  // namespace ordivo::test
