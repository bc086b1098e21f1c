// Windows-1252 through the shared legacy table (its unassigned bytes kept as the program read
// them), Unicode through Qt, other code pages through iconv.
#include "platform/sheet/internal/TextDecoder.h"

#include "platform/vb/Windows1252.h"

#include <QByteArray>
#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>

namespace ordivo::sheet::internal {
namespace {

// Turns file bytes into text behind one interface, with forCodePage choosing the decoder for a
// code page. The caller passes chunks to decode in file order, then asks finish once after the
// last. Decoded text is added to out, which is never cleared. Here each byte is a character by
// itself, so nothing is carried between chunks; the other two decoders keep state, so each file
// needs its own.
class Legacy final : public TextDecoder {
public:
    bool decode(QByteArrayView bytes, QString& out) override
    {
        out += vb::fromWindows1252(bytes);
        return true;
    }
    bool finish() override { return true; }
};

class Unicode final : public TextDecoder {
public:
    explicit Unicode(QStringConverter::Encoding encoding)
        : m_decoder(encoding)  // an initial byte-order mark is dropped
    {
    }
    bool decode(QByteArrayView bytes, QString& out) override
    {
        // Appended before the check, so out may have grown even when the result is false.
        out += m_decoder.decode(bytes);
        return !m_decoder.hasError();
    }
    bool finish() override
    {
        m_decoder.decode(QByteArrayView());
        return !m_decoder.hasError();
    }

private:
    QStringDecoder m_decoder;
};

class Iconv final : public TextDecoder {
public:
    // Takes over the handle forCodePage opened; the destructor closes it.
    explicit Iconv(iconv_t handle) : m_handle(handle) {}
    ~Iconv() override { iconv_close(m_handle); }
    bool decode(QByteArrayView bytes, QString& out) override
    {
        // Bytes left from the last chunk come first, so a character cut in two is whole again
        // here.
        m_pending.append(bytes.data(), bytes.size());
        char* in = m_pending.data();
        size_t inLeft = size_t(m_pending.size());
        // Room for two UTF-16 units per input byte and 16 bytes more: 10 bytes get 56. Running out
        // would be E2BIG, which counts as a failure below.
        QByteArray buffer(qsizetype(inLeft * 4 + 16), Qt::Uninitialized);
        char* to = buffer.data();
        size_t toLeft = size_t(buffer.size());
        const size_t done = iconv(m_handle, &in, &inLeft, &to, &toLeft);
        if (done == size_t(-1) && errno != EINVAL)
            return false;  // EINVAL: a character continues in the next chunk
        // toLeft is the room not used, so 20 bytes written make 10 QChars.
        out += QString(reinterpret_cast<const QChar*>(buffer.constData()),
                       qsizetype((buffer.size() - qsizetype(toLeft)) / 2));
        // iconv lowered inLeft by what it consumed: with 5 bytes pending and 1 left, the first 4
        // go and the last waits for the next chunk.
        m_pending.remove(0, m_pending.size() - qsizetype(inLeft));
        return true;
    }
    bool finish() override { return m_pending.isEmpty(); }

private:
    iconv_t m_handle;
    QByteArray m_pending;
};

}  // namespace

std::unique_ptr<TextDecoder> TextDecoder::forCodePage(int codePage)
{
    switch (codePage) {
    case 1252: return std::make_unique<Legacy>();
    case 65001: return std::make_unique<Unicode>(QStringConverter::Utf8);
    case 1200: return std::make_unique<Unicode>(QStringConverter::Utf16LE);
    case 1201: return std::make_unique<Unicode>(QStringConverter::Utf16BE);
    default: break;
    }
    if (codePage <= 0)
        return nullptr;
    const QByteArray name = "CP" + QByteArray::number(codePage);
    const iconv_t handle = iconv_open("UTF-16LE", name.constData());
    // iconv_open reports failure as -1, not as null.
    if (handle == iconv_t(-1))
        return nullptr;
    return std::make_unique<Iconv>(handle);
}

}  // namespace ordivo::sheet::internal
