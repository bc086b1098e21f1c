// libcurl's multi interface driven by a short timer of the event loop. Callbacks only collect:
// the signals go out after curl_multi_perform has returned, so a slot may cancel or start
// another request safely.
#include "HttpTransfer.h"

#include "platform/ftp/CurlSetup.h"

#include <QElapsedTimer>
#include <QUrl>

#include <curl/curl.h>

namespace ordivo::ftp {

namespace {

// A request passes through start, then repeated pump ticks, then finish. start builds a Running
// block holding the libcurl handles and all memory they point into; each tick advances the
// transfer and turns what the callbacks gathered into signals, in the order headers, body, end.
// finish copies the outcome into the members, frees the block and emits last, so the results stay
// readable until the next start. Nothing moves unless the owner's thread runs its event loop.
constexpr int kPumpMs = 5;

struct ResponseBody {
    QByteArray pending;  // bytes not yet handed on
    qint64 received = 0;
};

// Returning the full size tells libcurl the bytes were taken; any other count would end the
// transfer with a write error.
size_t collectBody(char* data, size_t size, size_t count, void* user)
{
    auto* body = static_cast<ResponseBody*>(user);
    body->pending.append(data, qsizetype(size * count));
    body->received += qint64(size * count);
    return size * count;
}

long statusOf(const QByteArray& statusLine)
{
    // "HTTP/1.1 404 Not Found" gives 404; an empty or one-word line gives 0, as does a second word
    // that is not a number.
    const QList<QByteArray> words = statusLine.simplified().split(' ');
    return words.size() >= 2 ? words[1].toLong() : 0;
}

struct ResponseHead {
    QList<QByteArray> lines;  // header lines of the answer being read
    QByteArray statusLine;
    bool complete = false;
    qint64 bytes = 0;  // every header byte so far, for the silence watch
};

// Each header line in turn; an interim answer (100 Continue) is forgotten when the next begins.
size_t collectHeader(char* data, size_t size, size_t count, void* user)
{
    auto* head = static_cast<ResponseHead*>(user);
    head->bytes += qint64(size * count);
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        head->statusLine = line;
        head->lines.clear();
        head->complete = false;
    } else if (line.isEmpty()) {
        // The blank line after "HTTP/1.1 100 Continue" leaves complete false, so responseStarted
        // waits for a status of 200 or more.
        if (statusOf(head->statusLine) >= 200)
            head->complete = true;
    } else {
        head->lines.append(line);
    }
    return size * count;
}

void takeHead(const ResponseHead& head, long& status, QString& statusLine,
              QList<QByteArray>& headers)
{
    statusLine = QString::fromLatin1(head.statusLine);
    status = statusOf(head.statusLine);
    headers = head.lines;
}

}  // namespace

// libcurl keeps raw pointers to error, answer, head and the POST body, so these must stay at one
// address until the easy handle is gone. The block lives on the heap for that reason: moving the
// unique_ptr does not move it.
struct HttpTransfer::Running {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    QByteArray url, body, caFile;
    char error[CURL_ERROR_SIZE] = {};
    ResponseBody answer;
    ResponseHead head;
    bool headersSignalled = false;
    bool https = false;
    qint64 stallMs = 0;
    qint64 headBytesSeen = 0;
    QElapsedTimer silence;  // since the last byte received

    ~Running()
    {
        // The order matters: the easy handle leaves the multi handle before either is freed, and
        // the header list goes last because the easy handle refers to it. The null checks cover a
        // start that failed halfway.
        if (easy) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        if (multi)
            curl_multi_cleanup(multi);
        curl_slist_free_all(headers);
    }
};

QByteArray formValue(const QString& value)
{
    // "a&b c" becomes "a%26b%20c": a space is written as %20, not as "+".
    return QUrl::toPercentEncoding(value);
}

HttpTransfer::HttpTransfer(QObject* parent) : QObject(parent)
{
    m_pump.setInterval(kPumpMs);
    connect(&m_pump, &QTimer::timeout, this, [this] { pump(); });
}

// Defined here because unique_ptr needs the complete Running type to destroy it, and the header
// only declares it.
HttpTransfer::~HttpTransfer() = default;

bool HttpTransfer::start(const HttpRequest& request)
{
    // Must come first: it raises the generation, so a pump whose slot called start sees that its
    // own request is over.
    cancel();
    m_status = 0;
    m_statusLine.clear();
    m_headers.clear();
    m_error.clear();
    m_stalled = m_cutShort = m_verifiedTls = m_wholeBody = false;
    if (!initCurl()) {
        m_error = QStringLiteral("libcurl non disponibile.");
        return false;
    }
    // Held locally until libcurl has accepted it; each early return frees it and leaves busy()
    // false.
    auto r = std::make_unique<Running>();
    r->multi = curl_multi_init();
    r->easy = curl_easy_init();
    if (!r->multi || !r->easy) {
        m_error = QStringLiteral("libcurl non disponibile.");
        return false;
    }
    r->url = request.url.toUtf8();
    r->body = request.body;
    r->caFile = request.caFile.toUtf8();
    r->https = request.url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    for (const QByteArray& h : request.headers)
        r->headers = curl_slist_append(r->headers, h.constData());

    CURL* c = r->easy;
    curl_easy_setopt(c, CURLOPT_URL, r->url.constData());
    // With redirects left at libcurl's default (not followed), a 3xx answer reaches the caller as
    // it is.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, r->error);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Ordivo");
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, 65536L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r->answer);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &r->head);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, r->headers);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!r->caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, r->caFile.constData());
    // The comparison is exact: any other method, "post" included, goes out as a GET and its body
    // is ignored.
    if (request.method == "POST") {
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, r->body.constData());
        // The explicit size lets the body contain zero bytes; without it libcurl would measure up
        // to the first one.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r->body.size()));
    } else {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    }
    if (request.stallSeconds > 0)
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(request.stallSeconds));
    // libcurl's low-speed limit averages over several seconds; a byte-exact silence is ours.
    r->stallMs = qint64(request.stallSeconds) * 1000;
    r->silence.start();
    if (curl_multi_add_handle(r->multi, c) != CURLM_OK) {
        m_error = QStringLiteral("Impossibile avviare la richiesta.");
        return false;
    }
    m_running = std::move(r);
    m_pump.start();
    return true;
}

void HttpTransfer::cancel()
{
    release();
}

void HttpTransfer::release()
{
    // Results are left alone, and the generation changes only if a request was really under way.
    // The Running block is destroyed here, so no pointer to it may be used afterwards.
    m_pump.stop();
    if (m_running)
        ++m_generation;
    m_running.reset();
}

QByteArray HttpTransfer::header(const QByteArray& name) const
{
    for (const QByteArray& line : m_headers) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

qint64 HttpTransfer::contentLength() const
{
    bool ok = false;
    const qint64 length = header("Content-Length").toLongLong(&ok);
    // "0" is a real length and gives 0; a missing, non-numeric or negative value gives -1.
    return ok && length >= 0 ? length : -1;
}

void HttpTransfer::pump()
{
    Running* r = m_running.get();
    if (!r)
        return;
    // A null check on m_running would not be enough after a signal, since a slot may already have
    // started another request. The number differs in both cases, and r must then not be touched.
    // It is read right after each emit, so a slot must not delete this object directly.
    const quint64 generation = m_generation;
    int stillRunning = 0;
    curl_multi_perform(r->multi, &stillRunning);
    // Header bytes are compared by count because they leave nothing in pending; either kind of
    // arrival restarts the silence clock.
    if (!r->answer.pending.isEmpty() || r->head.bytes != r->headBytesSeen) {
        r->headBytesSeen = r->head.bytes;
        r->silence.start();
    }
    if (r->head.complete && !r->headersSignalled) {
        r->headersSignalled = true;
        takeHead(r->head, m_status, m_statusLine, m_headers);
        emit responseStarted();
        if (m_generation != generation)
            return;  // a slot cancelled or replaced the request
    }
    if (!r->answer.pending.isEmpty()) {
        QByteArray chunk;
        // Swapping empties the buffer before the signal and keeps the chunk alive even if a slot
        // cancels and destroys r.
        chunk.swap(r->answer.pending);
        emit dataReceived(chunk);
        if (m_generation != generation)
            return;
    }
    int left = 0;
    // Checked after the data signal because one perform call can bring both the last bytes and the
    // end; finished thus follows the last chunk.
    while (CURLMsg* message = curl_multi_info_read(r->multi, &left)) {
        if (message->msg == CURLMSG_DONE) {
            finish(int(message->data.result));
            return;
        }
    }
    if (r->stallMs > 0 && r->silence.elapsed() > r->stallMs)
        finish(int(CURLE_OPERATION_TIMEDOUT));
}

void HttpTransfer::finish(int curlCode)
{
    Running* r = m_running.get();
    const auto code = CURLcode(curlCode);
    const bool ok = code == CURLE_OK;
    // A transfer that broke before the headers were complete still reports whatever status and
    // headers had arrived, or 0 and none.
    if (!r->headersSignalled)
        takeHead(r->head, m_status, m_statusLine, m_headers);
    // An empty error buffer here means the silence check in pump ended the transfer; a time-out
    // raised by libcurl itself normally brings its own text.
    if (code == CURLE_OPERATION_TIMEDOUT && !r->error[0])
        m_error = QStringLiteral("Nessun dato ricevuto per %1 secondi.").arg(r->stallMs / 1000);
    else if (!ok)
        m_error = r->error[0] ? QString::fromUtf8(r->error)
                              : QString::fromUtf8(curl_easy_strerror(code));
    m_stalled = code == CURLE_OPERATION_TIMEDOUT;
    m_cutShort = code == CURLE_PARTIAL_FILE;
    // Peer and host checks are switched on in start, so an https transfer that succeeded has
    // passed both.
    m_verifiedTls = ok && r->https;
    const qint64 length = contentLength();
    // With "Content-Length: 500", 500 bytes received count as whole. Without a length or chunked
    // framing the result is false, even when ok is true.
    m_wholeBody = ok && (length >= 0 ? r->answer.received == length
                                     : header("Transfer-Encoding").toLower().contains("chunked"));
    // Everything needed from r has been read by now. Releasing before the signal makes busy()
    // false inside the slot, which may start the next request at once.
    release();
    emit finished(ok);
}

}  // namespace ordivo::ftp
