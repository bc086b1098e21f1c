// One way to send a document by fax, whatever stands behind it: a send command or a spool folder.
#pragma once

#include <QString>

#include <memory>

namespace ordivo::fax {

struct FaxJob {
    QString number;     // as the user gave it
    QString recipient;  // name shown in logs and job files; may be empty
    QString document;   // the file to send (a PDF as a rule)
};

struct FaxResult {
    bool ok = false;
    QString message;  // what happened, in the user's words
};

class FaxSender {
public:
    virtual ~FaxSender() = default;
    // The job is handed over, or the result says why not. Nothing is thrown for a refusal.
    virtual FaxResult send(const FaxJob& job) = 0;
};

// A number a fax service can dial: digits with the usual separators (+ ( ) - / . space and
// the comma as a pause), at least two digits, never starting with "-" (it would read as an
// option of the send command).
bool isDialableNumber(const QString& number);

// The sender the installation configures in ordivo.ini, section [Fax]: "Comando" (a command
// line with %NUMERO%, %DESTINATARIO% and %FILE%, such as "sendfax -n -d %NUMERO% %FILE%") or
// else "CartellaSpool". Nothing when neither is set: the program has no fax service.
std::unique_ptr<FaxSender> faxSenderFromSettings();

}  // namespace ordivo::fax
