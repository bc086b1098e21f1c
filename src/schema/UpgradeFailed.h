// The error that ends an upgrade run: which block and step failed, the engine's own text, and
// the version the archive stays at. It keeps the engine's number for callers that test it.
#pragma once

#include "platform/vb/Error.h"

#include <QString>

namespace ordivo::schema {

class UpgradeFailed : public ordivo::Error {
public:
    UpgradeFailed(const QString& block, const QString& step, const ordivo::Error& cause,
                  const QString& keptVersion);

    const QString& block() const { return m_block; }
    const QString& step() const { return m_step; }
    const QString& keptVersion() const { return m_kept; }

private:
    QString m_block;
    QString m_step;
    QString m_kept;
};

}  // namespace ordivo::schema
