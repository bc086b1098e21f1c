// One way to send a document by fax, whatever stands behind it: a send command or a spool folder.
#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace ordivo::fax {

// Who the fax says it comes from; the transmitting station id is what the receiver's display
// shows.
struct FaxSenderData {
    QString name, address, phone, fax, email, stationId;
};

enum class FaxSchedule {
    Now = 0,
    SpecificTime = 1,    // at FaxJob::scheduleTime
    DiscountPeriod = 2,  // when the service's cheap rate starts
};

enum class FaxPriority { Low = 0, Normal = 1, High = 2 };

struct FaxJob {
    FaxJob() = default;
    FaxJob(QString number_, QString recipient_, QString document_)
        : number(std::move(number_)), recipient(std::move(recipient_)),
          document(std::move(document_))
    {
    }

    QString number;     // as the user gave it
    QString recipient;  // name shown in logs and job files; may be empty
    QString document;   // the file to send (a PDF as a rule)
    std::optional<FaxSenderData> sender;  // nothing: the service's default sender
    FaxSchedule schedule = FaxSchedule::Now;
    QDateTime scheduleTime;  // with SpecificTime
    QString coverPage;       // a cover-page file; empty: no cover page
    FaxPriority priority = FaxPriority::Normal;
};

// The words job files and send commands carry for a schedule and a priority.
QString scheduleWord(FaxSchedule schedule);  // "adesso", "orario", "ridotta"
QString priorityWord(FaxPriority priority);  // "bassa", "normale", "alta"
// "now", or the moment as "yyyy-MM-dd hh:mm" for a specific time (HylaFAX's -a form).
QString scheduleMoment(const FaxJob& job);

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
// line with %NUMERO%, %DESTINATARIO%, %FILE% and the placeholders of CommandFaxSender, such as
// "sendfax -n -d %NUMERO% %FILE%") or else "CartellaSpool". Nothing when neither sender is set: the program has no fax service.
std::unique_ptr<FaxSender> faxSenderFromSettings();
// Where the user follows the queue: the program [Fax] "Coda" names, else the spool folder;
// empty when the installation names neither.
QString faxQueueViewer();

}  // namespace ordivo::fax
