// Argon2id through libsodium; the interactive limits keep one login check well under a second.
#include "common/PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

namespace ordivo::common {

namespace {

void initSodium()
{
    // sodium_init returns 1 when the library is already started, so this can run before every hash
    // or check; only a negative result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
}

}  // namespace

QString hashPassword(const QString& plain)
{
    initSodium();
    const QByteArray utf8 = plain.toUtf8();
    // The size includes the closing zero. The string also carries the salt and the limits, so
    // verification needs nothing else stored.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool isPasswordHash(const QString& stored)
{
    // Only the prefix is looked at, so a damaged hash still goes to verification and fails there
    // instead of being compared as text.
    return stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX));
}

bool passwordMatches(const QString& stored, const QString& plain)
{
    // This must come before the text comparison, where an empty stored value would equal an empty
    // password.
    if (stored.isEmpty())
        return false;
    if (!isPasswordHash(stored))
        return stored == plain;
    initSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = plain.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

}  // namespace ordivo::common
