#pragma once

#include <QCoreApplication>
#include <QString>

// Where a configuration write broke off, and what that leaves running on the
// module: the texts the configurator and dral-module show for it.
class WriteBreak
{
    Q_DECLARE_TR_FUNCTIONS(WriteBreak)

public:
    enum Stage {
        None,
        // The module refused or never got the commit: its previous configuration runs.
        BeforeCommit,
        // The commit may have reached the module, but the image was not read back.
        AfterCommit
    };

    static QString text(Stage stage);
};
