// A self-signed certificate for 127.0.0.1, made by openssl for a test's TLS server.
#pragma once

#include <QString>

namespace ordivo::test {

// Writes cert.pem and key.pem into folder; false when openssl failed. The certificate is the
// file a client names as trusted.
bool makeCertificate(const QString& folder);

}  // namespace ordivo::test
