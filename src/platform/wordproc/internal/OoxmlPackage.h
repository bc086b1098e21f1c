// An Office Open XML package unpacked, its text parts edited and packed again.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace ordivo::wordproc::internal {

// The package at source written to target (it may be source itself) with edit applied to each
// text part (body, headers, footers, notes). Target is written whole or not at all; throws
// ordivo::Error 75 when the package cannot be read or target written.
void rewriteTextParts(const QString& source, const QString& target,
                      const std::function<void(QByteArray&)>& edit);

// The text parts of the package, read.
QList<QByteArray> readTextParts(const QString& path);

[[noreturn]] void failFileAccess(const QString& what);
QByteArray readWholeFile(const QString& path);
void writeWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace ordivo::wordproc::internal
