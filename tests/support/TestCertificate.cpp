// openssl makes a one-day certificate whose name and address are 127.0.0.1.
#include "TestCertificate.h"

#include <QProcess>

namespace ordivo::test {

bool makeCertificate(const QString& folder)
{
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                              "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                              "-keyout", folder + "/key.pem", "-out", folder + "/cert.pem"});
    return openssl.waitForFinished(30000) && openssl.exitCode() == 0;
}

}  // namespace ordivo::test
