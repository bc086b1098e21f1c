// Per-user work folder, program folder and settings store of the fax routines' tests, all in a
// temporary folder.
#pragma once

#include "support/TempFolder.h"

#include "platform/settings/ProgramFolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::test {

class FaxRoutinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        m_savedLocale = settings::PathLocale;
        m_savedProgram = settings::PathProgramma;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.file("config")));
        QDir().mkpath(m_dir.file("locale/faxing"));
        QDir().mkpath(m_dir.file("program"));
        settings::PathLocale = m_dir.file("locale");
        settings::setProgramFolder(m_dir.file("program"));
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
        settings::PathLocale = m_savedLocale;
        settings::setProgramFolder(m_savedProgram);
    }
    QByteArray listBytes() const
    {
        QFile f(m_dir.file("locale/faxing/faxlist.txt"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    TempFolder m_dir;
    QByteArray m_savedConfig;
    QString m_savedLocale, m_savedProgram;
};

}  // namespace ordivo::test
