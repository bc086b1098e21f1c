// One libcurl multi handle per instance, kept between calls so the connection is reused, and
// run inside a nested event loop until the transfer ends: no thread, and the windows stay live.
#include "platform/ftp/FTP.h"

#include "platform/ftp/CurlSetup.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/settings/ServerScambio.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QSet>
#include <QSaveFile>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <curl/curl.h>

#include <cctype>
#include <optional>

#include <sys/socket.h>

namespace ordivo::ftp {

const QString FTP::kErrorSource = QStringLiteral("Ordivo.FTP");

namespace {

constexpr int kDefaultTimeout = 60;
constexpr int kFtpPort = 21;
constexpr int kPollMs = 10;  // the longest the event loop waits on the sockets
constexpr int kSendBufferBytes = 256 * 1024;

Q_LOGGING_CATEGORY(lcFtp, "ordivo.ftp")

// The reply that accepts AUTH TLS: the control connection goes encrypted from there.
const QByteArray kTlsAccepted = "234";
const QByteArray kLoggedIn = "230";
const QByteArray kPasswordWanted = "331";  // the password follows, in the clear without TLS

const QString kPutFailed = QStringLiteral("Error during FTP Put operation.");
const QString kGetFailed = QStringLiteral("Error during FTP Get operation.");
const QString kDeleteFailed = QStringLiteral("Error during FTP Delete operation.");

// The run-time error a report names; none when the server or the transfer refused.
struct RunTimeError {
    int number = 0;
    QString description;
};

QString errorReport(const QString& message, const QString& procedure,
                    const RunTimeError& error = {})
{
    QStringList lines{QStringLiteral("Error Msg: ") + message,
                      QStringLiteral("Procedure: ") + procedure,
                      error.number ? QStringLiteral("Error Number: %1").arg(error.number)
                                   : QString(),
                      QStringLiteral("Error Source: ") + FTP::kErrorSource};
    if (!error.description.isEmpty())
        lines << QStringLiteral("Description: ") + error.description;
    return lines.join(QStringLiteral("\r\n"));
}

RunTimeError runTimeError(int number, const QString& detail)
{
    static const QHash<int, QString> kTexts = {
        {err::BadFileName, QStringLiteral("Nome o numero di file non valido")},
        {err::FileNotFound, QStringLiteral("Impossibile trovare il file")},
        {err::FileAccess, QStringLiteral("Errore di accesso al percorso/file")},
        {err::PathNotFound, QStringLiteral("Impossibile trovare il percorso")},
        {err::InvalidPropertyValue, QStringLiteral("Valore di proprietà non valido")}};
    return {number, kTexts.value(number) + QStringLiteral(": ") + detail};
}

// A line break would end an FTP command early and start another.
bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

// A name given to put, get or delete stays one name inside its folder, here and on the server
// (a Windows server takes "\" as a separator too).
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(u'/') && !name.contains(u'\\') && !hasControlCharacter(name);
}

// The host goes into the address as it stands, so it must be nothing but a host.
bool isHostName(const QString& host)
{
    if (host.isEmpty())
        return false;
    if (host.startsWith(u'[') && host.endsWith(u']')) {
        for (const QChar c : host.mid(1, host.size() - 2))
            if (!(c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f') || c == u':'
                  || c == u'.'))
                return false;
        return host.size() > 2;
    }
    for (const QChar c : host)
        if (!(c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_'))
            return false;
    return true;
}

QString joinLocal(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString joinRemote(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The remote path as the address carries it: each folder percent-encoded, so "#", "?" or "%"
// in a name stay in the name; a path from the server's root keeps its leading "/".
QByteArray addressPath(const QString& remotePath)
{
    QByteArray out = remotePath.startsWith(u'/') ? "/%2F" : "/";
    QList<QByteArray> parts;
    for (const QString& part : remotePath.split(u'/', Qt::SkipEmptyParts))
        parts << QUrl::toPercentEncoding(part);
    return out + parts.join('/');
}

// What the server's replies told during one transfer.
struct Replies {
    QByteArray last;  // the last final reply
    bool tlsAccepted = false;
    bool loggedIn = false;
    bool passwordWanted = false;
};

// The server's replies arrive here line by line.
size_t collectReply(char* data, size_t size, size_t count, void* user)
{
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.size() >= 3 && std::isdigit(uchar(line[0])) && std::isdigit(uchar(line[1]))
        && std::isdigit(uchar(line[2])) && (line.size() == 3 || line[3] == ' ')) {
        auto* replies = static_cast<Replies*>(user);
        replies->last = line;
        if (line.startsWith(kTlsAccepted))
            replies->tlsAccepted = true;
        if (line.startsWith(kLoggedIn))
            replies->loggedIn = true;
        if (line.startsWith(kPasswordWanted))
            replies->passwordWanted = true;
    }
    return size * count;
}

// Empty without an instance folder: nothing is remembered then.
QString tlsHostsPath()
{
    if (settings::PathProgramma.isEmpty())
        return {};
    return settings::PathProgramma + QLatin1String(FTP::kTlsHostsFile);
}

// DNS names compare without case.
QString hostKey(const QByteArray& host)
{
    return QString::fromUtf8(host).toLower();
}

// Read as an editor may have left it: a byte-order mark first, blank lines, CR LF line ends,
// names in any case. Nothing when the file is there but cannot be read: no host is known then.
std::optional<QSet<QString>> tlsHosts()
{
    QSet<QString> hosts;
    const QString path = tlsHostsPath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return hosts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    for (const QByteArray& line : bytes.split('\n'))
        if (const QString host = hostKey(line.trimmed()); !host.isEmpty())
            hosts.insert(host);
    return hosts;
}

// Whether a host could be added: the file writable, or its folder while it is missing.
bool tlsHostsWritable()
{
    if (tlsHostsPath().isEmpty())
        return true;
    const QFileInfo file(tlsHostsPath());
    const QFileInfo folder(file.absolutePath());
    return file.exists() ? file.isFile() && file.isWritable()
                         : folder.isDir() && folder.isWritable();
}

bool rememberTlsHost(const QByteArray& host)
{
    if (tlsHostsPath().isEmpty())
        return true;
    QFile file(tlsHostsPath());
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return false;
    // A last line an editor left without its end would run into the new host.
    QByteArray line = hostKey(host).toUtf8() + '\n';
    if (file.size() > 0 && file.seek(file.size() - 1) && file.read(1) != "\n")
        line.prepend('\n');
    return file.write(line) == line.size() && file.flush();
}

void logPlainLogin(const QByteArray& host)
{
    qCWarning(lcFtp).noquote() << "WARNING: the exchange server" << QString::fromUtf8(host)
                               << "does not offer encryption: the password went with plain FTP, "
                                  "readable on the network";
}

// After the last byte of an upload libcurl waits for the server's answer without coming back
// to the event loop, for as long as the kernel still holds bytes to send: a small send buffer
// keeps that wait short on a slow line.
int limitSendBuffer(void*, curl_socket_t socket, curlsocktype)
{
    const int bytes = kSendBufferBytes;
    setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
    return CURL_SOCKOPT_OK;
}

size_t readLocal(char* buffer, size_t size, size_t count, void* user)
{
    const qint64 read = static_cast<QFile*>(user)->read(buffer, qint64(size * count));
    return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

size_t writeLocal(char* data, size_t size, size_t count, void* user)
{
    const qint64 written = static_cast<QSaveFile*>(user)->write(data, qint64(size * count));
    return written == qint64(size * count) ? size * count : 0;
}

}  // namespace

struct FTP::Session {
    QByteArray host, user, password, proxy, caFile;
    bool tlsAlways = false;  // [ServerScambio] RichiediTLS
    bool tlsRequired = false;  // for this transfer: always, or the host accepted it before
    bool encrypted = false;    // the open connection's state
    bool plainTold = false;    // a plain login is logged once per exchange
    bool hostPinned = false;   // the host is in the file of hosts that accepted TLS
    bool pinLost = false;      // that file cannot be read, or the host cannot be added to it
    int timeout = kDefaultTimeout;
    int port = 0;  // 0: the FTP port
    bool configured = false;

    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    Replies replies;
    bool running = false;

    ~Session() { close(); }

    void close()
    {
        if (easy)
            curl_easy_cleanup(easy);
        if (multi)
            curl_multi_cleanup(multi);  // says QUIT on the open connection
        easy = nullptr;
        multi = nullptr;
    }

    QByteArray address(const QString& remotePath) const
    {
        return "ftp://" + host + ':' + QByteArray::number(port ? port : kFtpPort)
               + addressPath(remotePath);
    }

    bool prepare(const QByteArray& url);
    CURLcode run();
    QString failure(CURLcode code) const;
    // After a transfer: a new connection's encryption remembered or logged.
    void noteEncryption(CURLcode code);
};

// Options are set anew for every call; the connection cache of the multi handle survives it.
bool FTP::Session::prepare(const QByteArray& url)
{
    if (!multi)
        multi = curl_multi_init();
    if (!easy)
        easy = curl_easy_init();
    if (!multi || !easy)
        return false;
    curl_easy_reset(easy);
    error[0] = 0;
    replies = {};
    CURL* c = easy;
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, collectReply);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &replies);
    curl_easy_setopt(c, CURLOPT_SOCKOPTFUNCTION, limitSendBuffer);
    // One request that gets no answer, or a transfer silent that long, ends with an error.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(timeout));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(timeout));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(timeout));
    // Encrypted when the server offers it; a certificate that fails the check is an error,
    // never a reason to go on in plain. A host that accepted TLS once must keep to it: a
    // refusal then is someone in between, and the password must not follow in plain.
    // Without the file the host's pin is unknown or cannot be kept: no login at all then.
    const std::optional<QSet<QString>> pinned = tlsHosts();
    hostPinned = pinned && pinned->contains(hostKey(host));
    pinLost = !pinned || (!hostPinned && !tlsHostsWritable());
    tlsRequired = tlsAlways || hostPinned;
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(tlsRequired ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    if (!proxy.isEmpty())
        curl_easy_setopt(c, CURLOPT_PROXY, proxy.constData());
    return true;
}

// Blocks until the transfer ends while the event loop goes on. Without an application object
// there is no loop to run, and the sockets alone are waited on.
CURLcode FTP::Session::run()
{
    Q_ASSERT(!running);
    if (pinLost)
        return CURLE_ABORTED_BY_CALLBACK;
    running = true;
    curl_multi_add_handle(multi, easy);
    CURLcode result = CURLE_OK;
    bool done = false;
    const auto step = [&] {
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                done = true;
            }
    };
    const auto wait = [&] {
        curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
        step();
    };
    step();
    if (!done && QCoreApplication::instance()) {
        QEventLoop loop;
        QTimer pump;
        pump.setInterval(0);
        QObject::connect(&pump, &QTimer::timeout, &loop, [&] {
            wait();
            if (done)
                loop.quit();
        });
        pump.start();
        loop.exec();
        if (!done) {  // the application is quitting
            result = CURLE_ABORTED_BY_CALLBACK;
            qstrncpy(error, "Transfer interrupted.", sizeof error);
        }
    }
    while (!done && !QCoreApplication::instance())
        wait();
    curl_multi_remove_handle(multi, easy);
    running = false;
    noteEncryption(result);
    return pinLost ? CURLE_ABORTED_BY_CALLBACK : result;
}

void FTP::Session::noteEncryption(CURLcode code)
{
    long connects = 0;
    curl_easy_getinfo(easy, CURLINFO_NUM_CONNECTS, &connects);
    if (connects > 0 || replies.tlsAccepted)
        encrypted = replies.tlsAccepted;  // a new connection: what its start said
    if (encrypted && code == CURLE_OK && !hostPinned)
        pinLost = !rememberTlsHost(host);
    // A refused password went over the network just as an accepted one.
    else if (!encrypted && !plainTold
             && (code == CURLE_OK || replies.loggedIn || replies.passwordWanted)) {
        logPlainLogin(host);
        plainTold = true;
    }
}

// The server's refusal as it worded it; otherwise what stopped the transfer.
QString FTP::Session::failure(CURLcode code) const
{
    if (pinLost)
        return QStringLiteral("Impossibile leggere o scrivere il file %1, dove sono annotati i "
                              "server che usano la cifratura (TLS): scambio con il server %2 "
                              "interrotto.")
            .arg(tlsHostsPath(), QString::fromUtf8(host));
    if (code == CURLE_USE_SSL_FAILED && tlsRequired)
        return tlsAlways
                   ? QStringLiteral("Il server %1 non offre la cifratura (TLS) che le impostazioni "
                                    "richiedono: accesso non eseguito.")
                         .arg(QString::fromUtf8(host))
                   : QStringLiteral("Il server %1 non offre più la cifratura (TLS) che aveva "
                                    "accettato: accesso non eseguito, la password non è stata "
                                    "inviata.")
                         .arg(QString::fromUtf8(host));
    const QByteArray& lastReply = replies.last;
    if (lastReply.startsWith('4') || lastReply.startsWith('5'))
        return QString::fromUtf8(lastReply);
    return QString::fromUtf8(error[0] ? error : curl_easy_strerror(code));
}

FTP::FTP() : m_session(std::make_unique<Session>()) {}

FTP::~FTP() = default;

bool FTP::FTPInit(const QString& sURL, const QString& sUserName, const QString& sPassword,
                  std::int16_t iTimeOut, int iRemotePort, const QString& sProxy,
                  QString& sError)
{
    const auto fail = [&](const char* property) {
        sError = errorReport(QStringLiteral("Error initializing FTP connection."),
                             QStringLiteral("FTPInitError"),
                             runTimeError(err::InvalidPropertyValue, QLatin1String(property)));
        return false;
    };
    if (!initCurl())
        return fail("libcurl");
    if (!isHostName(sURL))
        return fail("URL");
    if (hasControlCharacter(sUserName))
        return fail("UserName");
    if (hasControlCharacter(sPassword))
        return fail("Password");  // never its value
    if (iTimeOut < 0)
        return fail("RequestTimeout");
    if (iRemotePort < 0 || iRemotePort > 65535)
        return fail("RemotePort");
    if (hasControlCharacter(sProxy))
        return fail("Proxy");
    Session& s = *m_session;
    s.host = sURL.toUtf8();
    s.user = sUserName.toUtf8();
    s.password = sPassword.toUtf8();
    s.timeout = iTimeOut == 0 ? kDefaultTimeout : iTimeOut;
    s.port = iRemotePort;
    s.proxy = sProxy.toUtf8();
    s.tlsAlways = settings::ServerScambio::tlsRichiesto();
    s.configured = true;
    return true;
}

void FTP::FTPClose()
{
    m_session->close();
}

bool FTP::FTPPut(const QString& sLocalFolder, const QString& sFileName,
                 const QString& sFTPFolder, QString& sError)
{
    return putFile(joinLocal(sLocalFolder, sFileName), sFileName, sFTPFolder, sError);
}

bool FTP::putFile(const QString& localPath, const QString& remoteName,
                  const QString& sFTPFolder, QString& sError)
{
    const QString procedure = QStringLiteral("FTPPut");
    const QString remotePath = joinRemote(sFTPFolder, remoteName);
    if (!isPlainName(remoteName) || hasControlCharacter(remotePath)) {
        sError = errorReport(kPutFailed, procedure, runTimeError(err::BadFileName, remotePath));
        return false;
    }
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        const int number = file.exists() ? err::FileAccess : err::FileNotFound;
        sError = errorReport(kPutFailed, procedure, runTimeError(number, localPath));
        return false;
    }
    Session& s = *m_session;
    Q_ASSERT(s.configured);
    if (!s.prepare(s.address(remotePath))) {
        sError = errorReport(kPutFailed, procedure);
        return false;
    }
    curl_easy_setopt(s.easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(s.easy, CURLOPT_READFUNCTION, readLocal);
    curl_easy_setopt(s.easy, CURLOPT_READDATA, &file);
    curl_easy_setopt(s.easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    const CURLcode code = s.run();
    if (code == CURLE_OK)
        return true;
    sError = errorReport(s.failure(code), procedure);
    return false;
}

bool FTP::FTPGet(const QString& sLocalFolder, const QString& sFileName,
                 const QString& sFTPFolder, QString& sError, bool bSpecifyFolder)
{
    const QString procedure = QStringLiteral("FTPGet");
    const QString localPath = joinLocal(sLocalFolder, sFileName);
    const QString remotePath = bSpecifyFolder ? joinRemote(sFTPFolder, sFileName) : sFileName;
    if (!isPlainName(sFileName) || hasControlCharacter(remotePath)) {
        sError = errorReport(kGetFailed, procedure, runTimeError(err::BadFileName, remotePath));
        return false;
    }
    // The old file goes first, so a failed download never leaves it to be taken for the new.
    const QFileInfo old(localPath);
    if ((old.exists() || old.isSymLink()) && !QFile::remove(localPath)) {
        sError = errorReport(kGetFailed, procedure, runTimeError(err::FileAccess, localPath));
        return false;
    }
    QSaveFile out(localPath);
    if (!out.open(QIODevice::WriteOnly)) {
        sError = errorReport(kGetFailed, procedure, runTimeError(err::FileAccess, localPath));
        return false;
    }
    Session& s = *m_session;
    Q_ASSERT(s.configured);
    if (!s.prepare(s.address(remotePath))) {
        sError = errorReport(kGetFailed, procedure);
        return false;
    }
    curl_easy_setopt(s.easy, CURLOPT_WRITEFUNCTION, writeLocal);
    curl_easy_setopt(s.easy, CURLOPT_WRITEDATA, &out);
    const CURLcode code = s.run();
    if (code != CURLE_OK) {
        out.cancelWriting();
        sError = errorReport(s.failure(code), procedure);
        return false;
    }
    if (!out.commit()) {
        sError = errorReport(kGetFailed, procedure,
                             runTimeError(err::FileAccess, out.errorString()));
        return false;
    }
    return true;
}

bool FTP::FTPDelete(const QString& sFileName, const QString& sFTPFolder, QString& sError)
{
    const QString procedure = QStringLiteral("FTPDelete");
    const QString remotePath = joinRemote(sFTPFolder, sFileName);
    if (!isPlainName(sFileName) || hasControlCharacter(remotePath)) {
        sError = errorReport(kDeleteFailed, procedure,
                             runTimeError(err::BadFileName, remotePath));
        return false;
    }
    Session& s = *m_session;
    Q_ASSERT(s.configured);
    if (!s.prepare(s.address(QString()))) {
        sError = errorReport(kDeleteFailed, procedure);
        return false;
    }
    const QByteArray command = "DELE " + remotePath.toUtf8();
    curl_slist* commands = curl_slist_append(nullptr, command.constData());
    curl_easy_setopt(s.easy, CURLOPT_QUOTE, commands);
    curl_easy_setopt(s.easy, CURLOPT_NOBODY, 1L);
    const CURLcode code = s.run();
    curl_easy_setopt(s.easy, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(commands);
    if (code == CURLE_OK)
        return true;
    sError = errorReport(s.failure(code), procedure);
    return false;
}

bool FTP::FTPPutAll(const QString& sLocalFolder, const QString& sFileNameString,
                    const QString& sFTPFolder, QString& sError)
{
    const QDir folder(sLocalFolder);
    if (sLocalFolder.isEmpty() || !folder.exists()) {
        sError = errorReport(kPutFailed, QStringLiteral("FTPPutAll"),
                             runTimeError(err::PathNotFound, sLocalFolder));
        return false;
    }
    const QString wanted = sFileNameString.toUpper();
    bool matched = false;
    for (const QFileInfo& file : folder.entryInfoList(
             QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        const QString name = file.fileName().toUpper();
        if (!name.contains(wanted))
            continue;
        matched = true;
        // The local file keeps its own name: only the remote one is upper-cased.
        if (!putFile(file.filePath(), name, sFTPFolder, sError))
            return false;
    }
    if (!matched) {
        sError = QStringLiteral("No files found.");
        return false;
    }
    return true;
}

void FTP::setCaFile(const QString& file)
{
    m_session->caFile = QFile::encodeName(file);
}

int FTP::requestTimeout() const
{
    return m_session->timeout;
}

int FTP::remotePort() const
{
    return m_session->port ? m_session->port : kFtpPort;
}

QString FTP::proxy() const
{
    return QString::fromUtf8(m_session->proxy);
}

}  // namespace ordivo::ftp
