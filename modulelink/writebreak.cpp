/*
 * Maps the stage at which a write broke off to the translated warning for it; None gives an empty
 * string, which resultOf treats as nothing to append.
 */
#include "writebreak.h"

QString WriteBreak::text(Stage stage)
{
    switch (stage) {
    case BeforeCommit:
        return tr("The write broke off before the commit: the module keeps its previous configuration.");
    case AfterCommit:
        return tr("The write broke off after the commit, before it was verified: the new configuration may "
                  "be active. Read the configuration back from the module before relying on it.");
    case None:
        break;
    }
    return QString();
}
