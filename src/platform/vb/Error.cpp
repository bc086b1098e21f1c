// Run-time error texts by number.
#include "platform/vb/Error.h"

namespace ordivo::vb {

// Builds a run-time error from its number alone: the constructor gets the Italian text from
// describe and hands both, with the source location, to the base class.
Error::Error(int number, std::source_location where)
    : ordivo::Error(number, describe(number), where)
{
}

std::string Error::describe(int number)
{
    switch (number) {
    case err::InvalidProcedureCall: return "Chiamata di routine o argomento non validi";
    case err::Overflow: return "Overflow";
    case err::SubscriptOutOfRange: return "Indice non incluso nell'intervallo";
    case err::DivisionByZero: return "Divisione per zero";
    case err::TypeMismatch: return "Tipo non corrispondente";
    case err::OutOfStringSpace: return "Spazio stringa esaurito";
    case err::InvalidUseOfNull: return "Utilizzo non valido di Null";
    case err::WrongArgumentCount:
        return "Numero di argomenti errato o assegnazione di proprietà non valida";
    // A number with no case of its own, such as 1000, gets this general text, so the description
    // is not left blank.
    default: return "Errore definito dall'applicazione o dall'oggetto";
    }
}

}  // namespace ordivo::vb
