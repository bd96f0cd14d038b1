#pragma once

#include <QLoggingCategory>

// The diagnostic lines of the annotation data layer and its demonstration screen.
Q_DECLARE_LOGGING_CATEGORY(lcAnnotations)
