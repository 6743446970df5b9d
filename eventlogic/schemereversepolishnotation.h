#pragma once

#include <QVector>

class SchemeElement;
class SchemeElementInput;

// Reverse-Polish (postfix) order of a scheme's elements, and the rebuilding of
// a scheme from stored elements.
class SchemeReversePolishNotation
{
public:
    // Makes the scheme element described by a stored logic element.
    class Creator
    {
    public:
        virtual ~Creator() = default;
        // Creates element index, connects its output to pin and returns it;
        // null when the stored element describes no element.
        virtual SchemeElement* createAt(SchemeElementInput* pin, int index) = 0;
        // Inputs the element at index would have (used to keep a malformed
        // sequence within what can be stored again).
        virtual int operandsAt(int index) const = 0;
    };

    // The elements in stored order; null entries stand for unconnected inputs.
    static QVector<SchemeElement*> toSequence(SchemeElement* top);
    // Builds the scheme of count stored elements under pin, last element first.
    static void fromSequence(SchemeElementInput* pin, Creator& creator, int count);
};
