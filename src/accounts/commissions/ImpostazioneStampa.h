// What a commission print hands the report window: file, scratch tables, formulas, groups,
// sort fields, selection, title and recipients, so the set-up is plain data until it is shown.
#pragma once

#include <QList>
#include <QString>

namespace ordivo::reports {
class FpreviewReportLogic;
}

namespace ordivo::accounts {

struct ImpostazioneStampa {
    struct Formula {
        QString nome, testo;
    };
    struct Gruppo {
        QString area, campo;
        int condizione = 14;
        int direzione = 0;
    };
    struct Ordinamento {
        QString campo;
        int direzione = 0;
    };
    QString file;
    QString tabelleStampe;
    QList<Formula> formule;
    QList<Gruppo> gruppi;
    QList<Ordinamento> ordinamenti;
    QString selezione;
    QString titolo;
    QString ditta;  // the e-mail and fax recipient firm, empty for none

    // The text of a formula set here; empty when it is not set.
    QString formula(const QString& nome) const;
};

// Sets formulas, title, groups, sort fields and selection on the report the window has open.
void ApplicaImpostazione(reports::FpreviewReportLogic& anteprima, const ImpostazioneStampa& s);

// Opens, sets up and shows the print; returns when the preview closes. Report and database
// errors reach the caller.
void MostraStampa(const ImpostazioneStampa& s);

}  // namespace ordivo::accounts
