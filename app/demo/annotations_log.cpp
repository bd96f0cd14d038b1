/*
 * Defines the logging category whose name, "tandrel.annotations", logging filter rules match
 * against.
 */
#include "app/demo/annotations_log.h"

Q_LOGGING_CATEGORY(lcAnnotations, "tandrel.annotations")
