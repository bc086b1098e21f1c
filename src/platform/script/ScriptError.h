// Script errors: the run time's numbers (shared with platform/vb) plus where in the script it was.
#pragma once

#include "platform/vb/Error.h"

#include <QString>

namespace ordivo::script {

namespace err {
using namespace vb::err;
constexpr int OutOfMemory = 7;
constexpr int OutOfStackSpace = 28;
constexpr int SubOrFunctionNotDefined = 35;
constexpr int FileNotFound = 53;
constexpr int BadFileMode = 54;
constexpr int FileAlreadyExists = 58;
constexpr int InputPastEndOfFile = 62;
constexpr int PathNotFound = 76;
constexpr int ObjectVariableNotSet = 91;
constexpr int ObjectRequired = 424;
constexpr int CannotCreateObject = 429;
constexpr int NotSupported = 438;
constexpr int NoSuchArrayElement = 340;  // a control array without that index
constexpr int ControlNotFound = 730;
constexpr int NotACollection = 451;
constexpr int KeyAlreadyExists = 457;
constexpr int VariableUndefined = 500;
constexpr int ClassNotDefined = 506;
constexpr int IllegalAssignment = 501;
constexpr int ArrayFixed = 10;
// Compile errors.
constexpr int SyntaxError = 1002;
constexpr int ExpectedColon = 1003;
constexpr int ExpectedOpenParen = 1005;
constexpr int ExpectedCloseParen = 1006;
constexpr int ExpectedIdentifier = 1010;
constexpr int ExpectedEquals = 1011;
constexpr int ExpectedIf = 1012;
constexpr int ExpectedTo = 1013;
constexpr int ExpectedEnd = 1014;
constexpr int ExpectedFunction = 1015;
constexpr int ExpectedSub = 1016;
constexpr int ExpectedThen = 1017;
constexpr int ExpectedWend = 1018;
constexpr int ExpectedLoop = 1019;
constexpr int ExpectedNext = 1020;
constexpr int ExpectedCase = 1021;
constexpr int ExpectedSelect = 1022;
constexpr int ExpectedExpression = 1023;
constexpr int ExpectedStatement = 1024;
constexpr int ExpectedEndOfStatement = 1025;
constexpr int ExpectedIntegerConstant = 1026;
constexpr int ExpectedWith = 1029;
constexpr int InvalidNumber = 1031;
constexpr int InvalidCharacter = 1032;
constexpr int UnterminatedString = 1033;
constexpr int InvalidExit = 1039;
constexpr int NameRedefined = 1041;
constexpr int ExpectedLiteral = 1045;
constexpr int ExpectedIn = 1046;
// Not one of the run time's numbers: the host's time-out, which On Error cannot trap.
constexpr int Timeout = 1000;
}  // namespace err

// The run time's text for a number, the script's own numbers included.
QString describe(int number);

class ScriptError : public vb::Error {
public:
    enum class Kind { Compile, Runtime, Timeout };

    ScriptError(Kind kind, int number, const QString& description, int line = 0, int column = 0,
                const QString& lineText = {});
    ScriptError(Kind kind, int number, int line = 0, int column = 0, const QString& lineText = {})
        : ScriptError(kind, number, script::describe(number), line, column, lineText) {}

    Kind kind() const { return m_kind; }
    QString description() const { return QString::fromStdString(what()); }
    // "Errore di compilazione VBScript", "Errore di run-time VBScript", or what Err.Raise named.
    QString source() const;
    void setSource(const QString& source) { m_source = source; }
    int line() const { return m_line; }      // 1-based in the code added; 0 when unknown
    int column() const { return m_column; }  // 0-based, as the script control counts
    const QString& lineText() const { return m_lineText; }

private:
    Kind m_kind;
    int m_line;
    int m_column;
    QString m_lineText;
    QString m_source;
};

}  // namespace ordivo::script
