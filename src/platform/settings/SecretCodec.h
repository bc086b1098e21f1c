// Protection of stored secrets (the SMTP password) with a per-user key only its owner can read.
#pragma once

#include <QString>

namespace ordivo::settings {

// The protected form is a recognisable prefix and base64 of a random nonce and the sealed
// text (XSalsa20-Poly1305), so a value is either opened whole or refused, never garbled.
// The key is 32 random bytes in a file of mode 0600, created on the first protection.
class SecretCodec {
public:
    explicit SecretCodec(QString keyFile);
    // userConfigFolder() + "/secret.key"
    static SecretCodec forCurrentUser();

    static bool isProtected(const QString& stored);

    // Throws ordivo::Error (err::FileAccess) when no key can be made.
    QString protect(const QString& plain) const;
    // A value not in the protected form comes back unchanged (left in plain by an older file).
    // Throws ordivo::Error (err::SecretUnreadable) when the key is missing or other than the
    // one that sealed it, or the value was altered.
    QString unprotect(const QString& stored) const;

private:
    QString m_keyFile;
};

}  // namespace ordivo::settings
