#include "modulelinklog.h"

// QT_LOGGING_RULES="dral.modulelink.debug=true" traces every Modbus request.
Q_LOGGING_CATEGORY(lcModuleLink, "dral.modulelink", QtWarningMsg)
