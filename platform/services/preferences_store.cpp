#include "platform/services/preferences_store.h"
