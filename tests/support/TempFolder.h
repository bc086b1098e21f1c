// A temporary folder per test that is kept when the test fails, so its files can be inspected.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace ordivo::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

}  // namespace ordivo::test
