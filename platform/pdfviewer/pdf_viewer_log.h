/*
 * Declares the logging category that the viewer's sources write diagnostics to.
 */
#pragma once

#include <QLoggingCategory>

namespace tandrel::pdfviewer {
Q_DECLARE_LOGGING_CATEGORY(lcViewer)
}
