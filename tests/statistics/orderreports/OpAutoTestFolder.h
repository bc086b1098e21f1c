// A program folder of its own for a test, with opauto.ini written as a user would leave it.
#pragma once

#include "support/TempFolder.h"

#include "platform/settings/ProgramFolders.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::test {

class OpAutoTestFolder {
public:
    OpAutoTestFolder() { settings::setProgramFolder(m_dir.path()); }

    void writeOpAuto(const QByteArray& text)
    {
        QFile f(m_dir.file("opauto.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

private:
    TempFolder m_dir;
};

}  // namespace ordivo::test
