// The fax send-mode choice without its widgets: the list file and the deferred moment handed
// to the outside fax programs, and the program started.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::sending {

struct SceltaInvioFax {
    QString numFax;
    bool differito = false;  // "&Invio Differito"
    QString data;            // dd/mm/yyyy as typed
    QString ora;             // hh:mm as typed
};

// The program folder's "sarvlist.txt".
QString FileListaSarv();
// The one line: number;<program folder>Stddtfax.rtf, Windows-1252, CRLF.
QByteArray RigaListaSarv(const QString& numFax);

// "&OK": checks a deferred moment (messages, false: the dialog stays), writes [InvioOrdini]
// DataInvio and OraInvio for it, rewrites the list file and starts Sarvec (immediate) or
// Spedix (deferred) of the program folder through start. False when nothing was started.
bool ConfermaInvioFax(const SceltaInvioFax& scelta, const QDateTime& adesso,
                      ui::Prompter& prompter,
                      const std::function<bool(const QString& programma)>& start);

}  // namespace ordivo::sending
