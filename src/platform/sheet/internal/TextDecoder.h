// Bytes of a text file decoded chunk by chunk in its character set; a character split between
// two chunks is kept for the next.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <memory>

namespace ordivo::sheet::internal {

class TextDecoder {
public:
    // 1252 (the legacy code page), 65001 (UTF-8), 1200 (UTF-16 little-endian), 1201, or any code
    // page the system converter knows ("CP850"). Null when none serves it.
    static std::unique_ptr<TextDecoder> forCodePage(int codePage);
    virtual ~TextDecoder() = default;
    // Appends the decoded text; false on bytes the character set cannot hold.
    virtual bool decode(QByteArrayView bytes, QString& out) = 0;
    // False when the input ended inside a character.
    virtual bool finish() = 0;
};

}  // namespace ordivo::sheet::internal
