#include "shell/AAMainPages.h"

#include <QMenu>

namespace ordivo::shell {

struct AAMainPages::Impl {
    QString tipo = QStringLiteral("ATT_NO");
    bool agenda = false;
    bool note = false;
    QMenu* mnBloccoNote = nullptr;
};

AAMainPages::AAMainPages(QWidget* parent) : QWidget(parent), d(new Impl) {
    d->mnBloccoNote = new QMenu(this);
}

AAMainPages::~AAMainPages() { delete d; }

void AAMainPages::Caricadati() {}
void AAMainPages::ImpostaTipoElenco(const QString& tipo) {
    d->tipo = tipo;
    Caricadati();
}
QString AAMainPages::TipoElenco() const { return d->tipo; }
void AAMainPages::MostraAgenda(bool agenda) { d->agenda = agenda; }
bool AAMainPages::AgendaVisibile() const { return d->agenda; }
void AAMainPages::Attivo() { d->note = true; }
void AAMainPages::Disattivo() { d->note = false; }
bool AAMainPages::BloccoNoteVisibile() const { return d->note; }
QMenu* AAMainPages::MnBloccoNote() { return d->mnBloccoNote; }
void AAMainPages::Stampa() {}

}  // namespace ordivo::shell
