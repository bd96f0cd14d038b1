#pragma once

#include <QStringList>

class QTextStream;

// `tandrel compare [options] FIRST SECOND`: compares two PDF files with the workspace's
// engine and prints the differences, with no window and no display (only a QCoreApplication
// exists). Exit status as diff's: 0 no differences, 1 differences, 2 trouble, said in one line
// on standard error in the interface language.
namespace CompareCommand {

// Whether the command line asks for it: "compare" is the first argument after the program.
bool wanted(const QStringList &arguments);

// `arguments` start with the program's name, then "compare". Progress goes to `err` when
// `terminal` is set (standard error is a terminal) and --quiet is not given.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err, bool terminal);

} // namespace CompareCommand
