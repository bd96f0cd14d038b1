#pragma once

#include <QStringList>

class QTextStream;

// What the command line asks for, read before any window or display exists: the files to
// open, or an answer (--help, --version, an option the program does not know) printed in the
// interface language, after which the program ends without a window.
struct CommandLine
{
    bool run = true;    // false: the answer was printed, end with `exitStatus`
    int exitStatus = 0; // 0 after --help and --version, 2 for an unusable command line
    QStringList files;

    // `arguments` starts with the program's name. Qt's own options (-platform xcb, -style …)
    // are left for the application object and are neither files nor errors.
    static CommandLine read(const QStringList &arguments, QTextStream &out, QTextStream &err);

    // The language the interface would start in: the saved choice, else the system's.
    static QString interfaceLanguage();
};
