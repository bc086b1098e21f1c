// Secret protection with libsodium's secretbox; the key never leaves its owner-only file.
#include "platform/settings/SecretCodec.h"

#include "platform/settings/ErrorNumbers.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Error.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace ordivo::settings {

namespace {

// Marks a stored value as sealed; isProtected looks at nothing else. Changing it would make values
// already stored pass for plain text and come back undecoded.
const QString kPrefix = QStringLiteral("ovsecret1:");

// Wiped when it goes out of scope.
struct Key {
    // sodium_memzero is used because a plain memset on memory about to die may be optimised away.
    // The destructor also runs when fail or unreadable throws. Pass a Key by reference, as readKey
    // does, so that no further copies arise.
    std::array<unsigned char, crypto_secretbox_KEYBYTES> bytes{};
    ~Key() { sodium_memzero(bytes.data(), bytes.size()); }
};

// Missing is the one state that lets protect create a key. A file that exists but cannot be used
// is Invalid and is left alone, since replacing it would lose every value sealed with it.
enum class KeyState { Read, Missing, Invalid };

[[noreturn]] void fail(int number, const QString& text) {
    throw Error(number, text.toStdString());
}

[[noreturn]] void unreadable(const QString& why) {
    fail(err::SecretUnreadable,
         QStringLiteral("La password memorizzata non può essere letta: %1 "
                        "Reinserirla nelle impostazioni.").arg(why));
}

// A read may deliver fewer bytes than asked or be interrupted by a signal, so it goes on until
// size bytes are in. End of file before that gives false.
bool readExactly(int fd, unsigned char* to, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, to + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

KeyState readKey(const QString& file, Key& key) {
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? KeyState::Missing : KeyState::Invalid;
    unsigned char extra = 0;
    // The file must hold exactly the key: after its 32 bytes one more read has to report end of
    // file. A file of 31 or 33 bytes is Invalid.
    const bool ok = readExactly(fd, key.bytes.data(), key.bytes.size())
                    && ::read(fd, &extra, 1) == 0;
    ::close(fd);
    return ok ? KeyState::Read : KeyState::Invalid;
}

// Written under a temporary name and linked into place, so a concurrent first use by another
// program of the same user keeps one key, and no one ever reads half a key.
void createKey(const QString& file) {
    const QString folder = QFileInfo(file).absolutePath();
    QDir().mkpath(folder);
    // The temporary file lies in the key's own folder because a hard link cannot cross file
    // systems. mkstemp replaces the X's in this buffer, so the link and unlink below use the real
    // name.
    QByteArray temp = QFile::encodeName(folder + QStringLiteral("/.secret.key.XXXXXX"));
    const int fd = ::mkstemp(temp.data());  // mode 0600
    if (fd < 0)
        fail(err::FileAccess, QStringLiteral("Impossibile creare la chiave %1 (%2)")
                                  .arg(file, QString::fromLocal8Bit(std::strerror(errno))));
    Key key;
    randombytes_buf(key.bytes.data(), key.bytes.size());
    const bool written = ::write(fd, key.bytes.data(), key.bytes.size())
                             == static_cast<ssize_t>(key.bytes.size())
                         && ::fsync(fd) == 0;
    ::close(fd);
    // link never overwrites an existing name. EEXIST means another program was first, which counts
    // as success: its key stands and this one is dropped with the temporary file.
    const bool linked = written && (::link(temp.constData(), QFile::encodeName(file).constData())
                                        == 0 || errno == EEXIST);
    const int error = errno;
    ::unlink(temp.constData());
    if (!linked)
        fail(err::FileAccess, QStringLiteral("Impossibile creare la chiave %1 (%2)")
                                  .arg(file, QString::fromLocal8Bit(std::strerror(error))));
}

void initialiseSodium() {
    // The static runs sodium_init once, on the first codec built, even with several threads. It
    // returns 0 on success and 1 when already initialised, hence the ">= 0".
    static const bool ready = sodium_init() >= 0;
    Q_ASSERT(ready);
}

}  // namespace

SecretCodec::SecretCodec(QString keyFile) : m_keyFile(std::move(keyFile)) {
    initialiseSodium();
}

SecretCodec SecretCodec::forCurrentUser() {
    return SecretCodec(userConfigFolder() + QStringLiteral("/secret.key"));
}

bool SecretCodec::isProtected(const QString& stored) {
    return stored.startsWith(kPrefix);
}

QString SecretCodec::protect(const QString& plain) const {
    Key key;
    KeyState state = readKey(m_keyFile, key);
    if (state == KeyState::Missing) {
        createKey(m_keyFile);
        // Read back from the file instead of taking the bytes just generated, as the key in place
        // may be the one another program linked first.
        state = readKey(m_keyFile, key);
    }
    if (state != KeyState::Read)
        fail(err::FileAccess, QStringLiteral("La chiave %1 non è leggibile.").arg(m_keyFile));
    const QByteArray message = plain.toUtf8();
    // Layout: 24 bytes nonce, 16 bytes authentication tag, then the encrypted text, as long as its
    // UTF-8 form. An 8-byte password makes 48 bytes, 64 characters of base64 and 74 with the
    // prefix.
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(),
                      '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    // A fresh nonce for each call: reusing one with the same key would break the encryption. The
    // same password therefore gives a different stored text each time, so stored forms cannot be
    // compared.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()),
                          static_cast<unsigned long long>(message.size()), nonce,
                          key.bytes.data());
    return kPrefix + QString::fromLatin1(sealed.toBase64());
}

QString SecretCodec::unprotect(const QString& stored) const {
    if (!isProtected(stored))
        return stored;
    // Stray characters make the decoding fail instead of being skipped, so a damaged value is
    // reported as such before the key is read.
    const auto decoded = QByteArray::fromBase64Encoding(
        stored.mid(kPrefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Exactly 40 bytes is valid, being a sealed empty text. Anything shorter would make the sizes
    // computed below negative.
    if (!decoded || decoded.decoded.size() < overhead)
        unreadable(QStringLiteral("il valore memorizzato è danneggiato."));
    Key key;
    const KeyState state = readKey(m_keyFile, key);
    if (state != KeyState::Read)
        unreadable(QStringLiteral("la chiave %1 manca o non è valida.").arg(m_keyFile));
    const auto* nonce = reinterpret_cast<const unsigned char*>(decoded.decoded.constData());
    QByteArray plain(decoded.decoded.size() - overhead, '\0');
    // The tag is checked before anything is decrypted, so a wrong key and an altered value fail
    // alike and share one message.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(decoded.decoded.size()
                                                                   - crypto_secretbox_NONCEBYTES),
                                   nonce, key.bytes.data()) != 0)
        unreadable(QStringLiteral("è stata protetta con un'altra chiave o è stata alterata."));
    return QString::fromUtf8(plain);
}

}  // namespace ordivo::settings
