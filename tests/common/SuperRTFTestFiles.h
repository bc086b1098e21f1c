// Files the editor control's tests open: written whole into the test's folder.
#pragma once

#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::common {

inline QString writeTestFile(const ordivo::test::TempFolder& dir, const QString& name,
                             const QByteArray& bytes)
{
    QFile file(dir.file(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

}  // namespace ordivo::common
