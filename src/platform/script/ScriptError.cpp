// Texts of the script's own error numbers; the others come from platform/vb.
#include "platform/script/ScriptError.h"

namespace ordivo::script {

namespace {

const char* scriptText(int number)
{
    switch (number) {
    case err::OutOfMemory: return "Memoria esaurita";
    case err::ArrayFixed: return "Matrice fissa o temporaneamente bloccata";
    case err::OutOfStackSpace: return "Spazio dello stack esaurito";
    case err::SubOrFunctionNotDefined: return "Sub o Function non definita";
    case err::FileNotFound: return "File non trovato";
    case err::BadFileMode: return "Modalità file non valida";
    case err::FileAlreadyExists: return "File già esistente";
    case err::InputPastEndOfFile: return "Input oltre la fine del file";
    case err::PathNotFound: return "Impossibile trovare il percorso";
    case err::ObjectVariableNotSet:
        return "Variabile oggetto o variabile del blocco With non impostata";
    case err::ObjectRequired: return "Necessario oggetto";
    case err::CannotCreateObject: return "Impossibile creare l'oggetto";
    case err::NotSupported: return "Proprietà o metodo non supportati dall'oggetto";
    case err::NoSuchArrayElement: return "L'elemento della matrice di controlli non esiste";
    case err::ControlNotFound: return "Controllo non trovato";
    case err::NotACollection: return "L'oggetto non è un insieme";
    case err::KeyAlreadyExists: return "Chiave già associata a un elemento dell'insieme";
    case err::VariableUndefined: return "Variabile non definita";
    case err::ClassNotDefined: return "Classe non definita";
    case err::IllegalAssignment: return "Assegnazione non valida";
    case err::SyntaxError: return "Errore di sintassi";
    case err::ExpectedColon: return "Previsto ':'";
    case err::ExpectedOpenParen: return "Previsto '('";
    case err::ExpectedCloseParen: return "Previsto ')'";
    case err::ExpectedIdentifier: return "Previsto identificatore";
    case err::ExpectedEquals: return "Previsto '='";
    case err::ExpectedIf: return "Previsto 'If'";
    case err::ExpectedTo: return "Previsto 'To'";
    case err::ExpectedEnd: return "Previsto 'End'";
    case err::ExpectedFunction: return "Previsto 'Function'";
    case err::ExpectedSub: return "Previsto 'Sub'";
    case err::ExpectedThen: return "Previsto 'Then'";
    case err::ExpectedWend: return "Previsto 'Wend'";
    case err::ExpectedLoop: return "Previsto 'Loop'";
    case err::ExpectedNext: return "Previsto 'Next'";
    case err::ExpectedCase: return "Previsto 'Case'";
    case err::ExpectedSelect: return "Previsto 'Select'";
    case err::ExpectedExpression: return "Prevista espressione";
    case err::ExpectedStatement: return "Prevista istruzione";
    case err::ExpectedEndOfStatement: return "Prevista fine istruzione";
    case err::ExpectedIntegerConstant: return "Previsto numero intero costante";
    case err::ExpectedWith: return "Previsto 'With'";
    case err::InvalidNumber: return "Numero non valido";
    case err::InvalidCharacter: return "Carattere non valido";
    case err::UnterminatedString: return "Costante stringa non terminata";
    case err::InvalidExit: return "Istruzione 'Exit' non valida";
    case err::NameRedefined: return "Nome ridefinito";
    case err::ExpectedLiteral: return "Prevista costante letterale";
    case err::ExpectedIn: return "Previsto 'In'";
    case err::Timeout: return "Tempo massimo di esecuzione dello script superato";
    default: return nullptr;
    }
}

}  // namespace

QString describe(int number)
{
    if (const char* text = scriptText(number))
        return QString::fromUtf8(text);
    return QString::fromStdString(vb::Error::describe(number));
}

ScriptError::ScriptError(Kind kind, int number, const QString& description, int line, int column,
                         const QString& lineText)
    : vb::Error(number, description.toStdString()), m_kind(kind), m_line(line), m_column(column),
      m_lineText(lineText)
{
}

QString ScriptError::source() const
{
    if (!m_source.isEmpty())
        return m_source;
    return m_kind == Kind::Compile ? QStringLiteral("Errore di compilazione VBScript")
                                   : QStringLiteral("Errore di run-time VBScript");
}

}  // namespace ordivo::script
