// The client text editor's rules apart from its window.
#include "correspondence/TestoOffLogic.h"

#include "common/CorrespondenceHooks.h"

#include "platform/vb/Convert.h"

#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextDocument>

#include <cmath>

namespace ordivo::correspondence {

// Turns a text's owner, margins, chosen products and selections into the strings and document
// edits the editor window needs, keeping no state between calls. The margin functions form a round
// trip: LeggiMargine reads what was typed, MarginiValidi compares it with the opposite indent,
// FormatoMargine writes it back. The document functions each work through their own QTextCursor,
// clamping positions first.
QString ParolaDestinatario(const QString& TipoDest) {
    if (TipoDest == u"C") return QStringLiteral("cliente");
    if (TipoDest == u"F") return QStringLiteral("ditta");
    if (TipoDest == u"A") return QStringLiteral("agente");
    return {};
}

QString FormatoMargine(double millimetri) {
    // Floor, not truncation, so -0.5 becomes -1 rather than 0.
    const long long intero = static_cast<long long>(std::floor(millimetri));
    const QString testo = (intero >= 0 ? QStringLiteral(" ") : QString()) + QString::number(intero);
    // The leading blank survives up to two digits: 7 stays " 7", while " 100" is cut to "100".
    return testo.right(3);
}

double LeggiMargine(const QString& testo) { return std::floor(vb::Val(testo)); }

// The limit itself passes: 100 and 80 fit in 180, since 100 <= 180 - 80.
bool MarginiValidi(double questo, double altro, double larghezza) {
    return questo <= larghezza - altro;
}

documents::picker::PickerContext ContestoProdotti(const QString& TipoDest, const QString& codice) {
    documents::picker::PickerContext c;
    if (TipoDest == u"C") {
        c.codCli = codice;
        c.multiDitta = true;
    } else {
        // Any kind other than "C", an unknown one included, ends up here.
        c.ditta = codice;
    }
    return c;
}

QString BloccoProdotti(const documents::picker::Risultato& scelti) {
    QString blocco;
    for (qsizetype i = 1; i < scelti.size(); ++i) {
        const QStringList& p = scelti[i];
        if (p.isEmpty()) continue;
        // value() yields an empty string past the end, so a short row still gives a full line with
        // gaps.
        blocco += p.value(0) + u'\t' + p.value(5) + u'\t' + p.value(3) + u' ' + p.value(4) +
                  QStringLiteral("\r\n");
    }
    return blocco;
}

void InserisciDestinatario(QTextDocument& documento, int posizione,
                           const common::CorrespondenceOwner& d) {
    QTextCursor c(&documento);
    // characterCount() includes the final paragraph separator, so the last valid position is one
    // less; in an empty document that is 0.
    c.setPosition(qBound(0, posizione, documento.characterCount() - 1));
    // The edit block makes the whole insertion a single undo step.
    c.beginEditBlock();
    c.insertText(d.t2);
    c.insertBlock();
    c.insertText(d.t3);
    c.insertBlock();
    c.insertText(d.t5.trimmed() + u' ' + d.t4 + u' ' + d.t6);
    c.insertBlock();
    c.endEditBlock();
}

QString TagliaSelezione(QTextDocument& documento, int inizio, int fine) {
    QTextCursor c(&documento);
    const int ultimo = documento.characterCount() - 1;
    c.setPosition(qBound(0, inizio, ultimo));
    c.setPosition(qBound(0, fine, ultimo), QTextCursor::KeepAnchor);
    // Read before the removal, which empties the selection. With inizio equal to fine the result
    // is empty and nothing is removed.
    const QString testo = c.selection().toPlainText();
    c.removeSelectedText();
    return testo;
}

void IncollaTesto(QTextDocument& documento, int inizio, const QString& testo) {
    QTextCursor c(&documento);
    // Without an anchor there is no selection, so insertText adds and replaces nothing.
    c.setPosition(qBound(0, inizio, documento.characterCount() - 1));
    c.insertText(testo);
}

QString NomeFileProposto(const QString& titolo) { return titolo.left(8); }

}  // namespace ordivo::correspondence
