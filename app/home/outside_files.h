#pragma once

#include "platform/common/file_reader.h"

#include <QString>
#include <QStringList>

class QMimeData;

// Files handed to the program from outside: names on the command line (the desktop entry
// passes them too) and PDFs dropped on the home screen.
namespace OutsideFiles {

// The absolute path of a command-line argument (a path, relative or not, or a file: URL).
QString pathOf(const QString &argument);
// Why the file cannot be opened, found the way opening finds it but without reading it:
// missing, a folder, unreadable or empty.
tandrel::LoadProblem problem(const QString &path);
// The local files ending in .pdf among dropped data, in their order.
QStringList droppedPdfs(const QMimeData *data);

} // namespace OutsideFiles
