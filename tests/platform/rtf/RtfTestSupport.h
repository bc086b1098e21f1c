// Helpers for the rich-text tests: read RTF into a fresh document and look at its parts.
#pragma once

#include "platform/rtf/RtfReader.h"
#include "support/QStringPrinter.h"

#include <QTextBlock>
#include <QTextDocument>

#include <memory>
#include <ostream>

namespace ordivo::rtf::test {

inline std::unique_ptr<QTextDocument> read(const QByteArray& rtf)
{
    auto document = std::make_unique<QTextDocument>();
    readRtf(rtf, *document);
    return document;
}

// The character format at the first occurrence of needle.
inline QTextCharFormat formatAt(const QTextDocument& document, const QString& needle)
{
    const QTextCursor found = document.find(needle);
    if (found.isNull())
        return {};
    QTextCursor at(found);
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

inline QTextBlock blockWith(const QTextDocument& document, const QString& needle)
{
    return document.find(needle).block();
}

}  // namespace ordivo::rtf::test
