#pragma once

#include <QString>

// A coded choice with the name shown to the user.
template <typename T> class EnumNamedValue
{
public:
    virtual ~EnumNamedValue() = default;
    virtual T value() const = 0;
    virtual QString name() const = 0;
};
