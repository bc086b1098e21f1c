// ordivo_leggixls: reads one .xls file and writes its cells on standard output for the program
// that started it.
#include "platform/sheet/XlsReaderProgram.h"

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return ordivo::sheet::runXlsReaderProgram(arguments);
}
