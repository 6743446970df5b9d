#include "bridgelog.h"

// Info is on by default: the bridge runs headless and its log is all an operator sees.
Q_LOGGING_CATEGORY(lcBridge, "dral.bridge", QtInfoMsg)
