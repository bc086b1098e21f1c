// Documents edited in a program of the desktop, watched as processes of ours.
#include "platform/wordproc/DocumentEditing.h"

#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace ordivo::wordproc {

namespace {

constexpr int kAccessError = 75;
constexpr int kFileNotFound = 53;

QString& chosenProgram() {
    static QString program;
    return program;
}

[[noreturn]] void fail(int number, const QString& text) {
    throw ordivo::Error(number, text.toStdString());
}

QStringList arguments(const QString& program, EditorKind kind, const QString& path) {
    if (kind != EditorKind::WordProcessor || !chosenProgram().isEmpty() ||
        QFileInfo(program).baseName() != u"soffice")
        return {path};
    // A profile of our own: a suite the user has open would take the document and end our
    // process at once, and the editing could no longer be followed.
    const QString profile = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                            QStringLiteral("/Ordivo/writer");
    return {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
            QStringLiteral("--writer"), QStringLiteral("--nologo"), QStringLiteral("--norestore"),
            path};
}

}  // namespace

QString editorProgram(EditorKind kind) {
    if (!chosenProgram().isEmpty())
        return QFileInfo(chosenProgram()).isExecutable() ? chosenProgram() : QString();
    if (kind == EditorKind::WordProcessor) {
        const QString writer = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (!writer.isEmpty()) return writer;
    }
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

void setEditorProgram(const QString& path) { chosenProgram() = path; }

void newDocumentFromBlank(const QString& blank, const QString& target) {
    if (!QFileInfo(blank).isFile())
        fail(kAccessError, QStringLiteral("Impossibile trovare il documento vuoto ") + blank);
    saveDocumentAs(blank, target);
}

void saveDocumentAs(const QString& source, const QString& target) {
    if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath()) return;
    // Written beside the target first, so a failed copy leaves the old file as it was.
    const QString temporary = target + QStringLiteral(".part");
    QFile::remove(temporary);
    if (!QFile::copy(source, temporary))
        fail(kAccessError, QStringLiteral("Impossibile scrivere il file ") + target);
    // A shipped blank is read-only; the copy is its owner's to edit.
    QFile::setPermissions(temporary, QFile::permissions(temporary) | QFile::WriteOwner);
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        QFile::remove(temporary);
        fail(kAccessError, QStringLiteral("Impossibile sostituire il file ") + target);
    }
    if (!QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        fail(kAccessError, QStringLiteral("Impossibile scrivere il file ") + target);
    }
}

EditedDocument::EditedDocument(const QString& path, QObject* parent)
    : QObject(parent), m_path(path), m_process(new QProcess(this)) {}

std::unique_ptr<EditedDocument> EditedDocument::open(const QString& path, EditorKind kind,
                                                     QObject* parent) {
    if (!QFileInfo(path).isFile())
        fail(kFileNotFound, QStringLiteral("Impossibile trovare il file ") + path);
    const QString program = editorProgram(kind);
    if (program.isEmpty())
        fail(kAccessError, QStringLiteral("Nessun programma installato per aprire il file ") + path);
    std::unique_ptr<EditedDocument> doc(new EditedDocument(path, parent));
    QProcess* p = doc->m_process;
    p->setProgram(program);
    p->setArguments(arguments(program, kind, path));
    p->setWorkingDirectory(QFileInfo(path).absolutePath());
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start();
    if (!p->waitForStarted())
        fail(kAccessError, QStringLiteral("Impossibile avviare ") + program + QStringLiteral(": ") +
                               p->errorString());
    EditedDocument* raw = doc.get();
    connect(p, &QProcess::finished, raw, [raw] { emit raw->quit(); });
    return doc;
}

EditedDocument::~EditedDocument() {
    if (isOpen()) close();
}

bool EditedDocument::isOpen() const { return m_process->state() != QProcess::NotRunning; }

bool EditedDocument::close(int waitMs) {
    if (!isOpen()) return true;
    // The polite request a close box sends; the program asks about unsaved changes itself.
    m_process->terminate();
    return m_process->waitForFinished(waitMs);
}

}  // namespace ordivo::wordproc
