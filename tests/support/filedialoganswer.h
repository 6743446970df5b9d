#pragma once

#include <QFileDialog>
#include <QLineEdit>

// Picks a file in an open file dialog and accepts it. selectFile() leaves the
// name field alone once that field has the focus, which the dialog gives it
// at some point after showing, so the field is filled directly as well.
inline void answerFileDialog(QFileDialog* dialog, const QString& path)
{
    dialog->selectFile(path);
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(path);
    QMetaObject::invokeMethod(dialog, "accept");
}
