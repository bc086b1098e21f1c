// One HTTP request at a time, run by libcurl inside the program's event loop (no thread): the
// answer's headers and body chunks arrive as signals while the windows stay responsive.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace ordivo::ftp {

struct HttpRequest {
    QString url;                // "http://…" or "https://…"; an https peer's certificate is checked
    QByteArray method = "GET";  // "GET" or "POST"
    QByteArray body;            // sent with a POST
    QList<QByteArray> headers;  // "Name: value"
    QString caFile;             // the certificates to trust instead of the system's (empty: system)
    int stallSeconds = 0;       // ends the transfer when no byte arrived for that long; 0: never
};

// The value as application/x-www-form-urlencoded carries it (UTF-8, percent-encoded), so
// that "&" or "=" inside a value cannot start another field; letters and digits are unchanged.
QByteArray formValue(const QString& value);

class HttpTransfer : public QObject {
    Q_OBJECT

public:
    explicit HttpTransfer(QObject* parent = nullptr);
    ~HttpTransfer() override;

    // Starts the request; false (errorText() says why) when it could not be started. A request
    // still running is cancelled first.
    bool start(const HttpRequest& request);
    // Stops the request under way; finished is not emitted for it.
    void cancel();
    bool busy() const { return m_running != nullptr; }

    // The answer: valid from responseStarted on.
    long statusCode() const { return m_status; }
    QString statusLine() const { return m_statusLine; }
    // The first header of that name (any case), without its name; empty when absent.
    QByteArray header(const QByteArray& name) const;
    // "Content-Length" as a number; -1 when the answer has none.
    qint64 contentLength() const;

    // After finished: what stopped the transfer (libcurl's words), whether the stall limit did,
    // and whether it ran over TLS with the peer's certificate verified.
    QString errorText() const { return m_error; }
    bool stalled() const { return m_stalled; }
    bool cutShort() const { return m_cutShort; }
    bool verifiedTls() const { return m_verifiedTls; }
    // After finished: the body is known to be whole, by its length when the answer gave one,
    // by the chunked framing's last chunk otherwise. An answer ended only by the connection's
    // close is not: cut short, it looks the same to libcurl.
    bool wholeBody() const { return m_wholeBody; }

signals:
    // Status line and headers of the final answer are in; the body follows.
    void responseStarted();
    // Bytes of the body, in arrival order.
    void dataReceived(const QByteArray& chunk);
    // The transfer ended: ok when the whole answer arrived without a transport error (whatever
    // the status code).
    void finished(bool ok);

private:
    struct Running;

    void pump();
    void finish(int curlCode);
    void release();

    std::unique_ptr<Running> m_running;
    QTimer m_pump;
    quint64 m_generation = 0;  // changes whenever the request under way ends
    long m_status = 0;
    QString m_statusLine;
    QList<QByteArray> m_headers;
    QString m_error;
    bool m_stalled = false;
    bool m_cutShort = false;
    bool m_verifiedTls = false;
    bool m_wholeBody = false;
};

}  // namespace ordivo::ftp
