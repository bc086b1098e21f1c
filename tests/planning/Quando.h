// A stored date and time read back with its wall-clock fields, to compare with a local one.
#pragma once

#include <QDateTime>
#include <QVariant>

namespace ordivo::test {

inline QDateTime quando(const QVariant& v)
{
    const QDateTime d = v.toDateTime();
    return QDateTime(d.date(), d.time());
}

}  // namespace ordivo::test
