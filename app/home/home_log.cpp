/*
 * Defines the logging category that the home screen code writes its debug messages to.
 */
#include "app/home/home_log.h"

Q_LOGGING_CATEGORY(lcHome, "tandrel.home")
