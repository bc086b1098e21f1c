// An archive test for the card's windows: the per-user store in the test folder and the main
// archive (read by the report window) set to the test's copy, both put back afterwards.
#pragma once

#include "common/ProgramState.h"
#include "support/ArchiveFixture.h"

#include <QFile>

namespace ordivo::masterdata {

class CardArchiveTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + "/config"));
        common::DbPrincipale = m_db;
    }
    void TearDown() override {
        common::DbPrincipale = db::Database();
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
        test::ArchiveTest::TearDown();
    }

private:
    QByteArray m_savedConfig;
};

}  // namespace ordivo::masterdata
