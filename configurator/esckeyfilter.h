#pragma once

#include <QObject>

// Swallows Escape so that the progress dialog cannot be closed by the user.
class EscKeyFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
};
