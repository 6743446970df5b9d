/*
 * Adapts scheme elements to the generic postfix codec. Encoding walks each element's input
 * sources. Decoding rebuilds the elements through a Creator and wires each new element into the
 * input pins of the element made before it.
 */
#include "schemereversepolishnotation.h"

#include "postfixcodec.h"
#include "schemeelement.h"
#include "schemeelementpin.h"

#include <vector>

QVector<SchemeElement*> SchemeReversePolishNotation::toSequence(SchemeElement* top)
{
    // The codec gets each element's input sources as a std::vector, in input order.
    return PostfixCodec::toSequence(top, [](SchemeElement* e) {
        const QList<SchemeElement*> sources = e->inputSources();
        return std::vector<SchemeElement*>(sources.begin(), sources.end());
    });
}

void SchemeReversePolishNotation::fromSequence(SchemeElementInput* pin, Creator& creator, int count)
{
    PostfixCodec::Decoder<SchemeElementInput*, SchemeElement> decoder;
    decoder.operandsAt = [&creator](int index) {
        return creator.operandsAt(index);
    };
    decoder.createAt = [&creator](SchemeElementInput* p, int index) {
        return creator.createAt(p, index);
    };
    decoder.inputSlots = [](SchemeElement* e) {
        return std::vector<SchemeElementInput*>(e->inputs().begin(), e->inputs().end());
    };
    decoder.run(pin, count);
}
