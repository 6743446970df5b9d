// Event logic editor: a 31-element scheme decoded from its event record, laid
// out and painted offscreen, then encoded back; medians over many rounds.
// Last line: "scheme_ms X", decode + layout + first paint.
#include "eventrecord.h"
#include "eventsettings.h"
#include "eventslogicalschemeview.h"
#include "logicsequence.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int kRounds = 60;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// 16 conditions under 15 operators, mixed: the deepest and widest the editor stores.
QVector<LogicElement> fullScheme()
{
    // Eight pairs of two conditions and an operator, and from the second pair on one more operator
    // joining it to what came before: 8 x 3 + 7 = 31 elements, in postfix order.
    QVector<LogicElement> seq;
    for (int pair = 0; pair < 8; ++pair) {
        seq << LogicElement::condition(LOGIC_ELEMENT_DANGER, quint8(pair % 4), quint8(pair), 255)
            << LogicElement::condition(LOGIC_ELEMENT_ALERT, quint8((pair + 1) % 4), quint8(7 - pair),
                                       quint8(pair + 1))
            << LogicElement::operation(pair % 2 ? LOGIC_ELEMENT_OR : LOGIC_ELEMENT_AND);
        if (pair > 0)
            seq << LogicElement::operation(pair % 3 ? LOGIC_ELEMENT_OR : LOGIC_ELEMENT_AND);
    }
    return seq;
}

double msSince(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char* argv[])
{
    // Uses the offscreen platform unless one is already set, so the bench runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // A zeroed record buffer that EventSettings works on; exits with 1 if the scheme is not 31
    // elements long or cannot be stored.
    std::vector<quint8> record(EventRecord::Size, 0);
    EventSettings event(record.data(), 0, nullptr);
    const QVector<LogicElement> seq = fullScheme();
    if (seq.size() != EventRecord::MaxLogicCount || !LogicSequence::store(event, seq))
        return 1;

    EventsLogicalSchemeView view;
    view.resize(1600, 1000);
    view.show();
    QPixmap canvas(view.size());

    std::vector<double> decode, paint, total, encode, core;
    for (int round = 0; round < kRounds; ++round) {
        // Clearing the event and handling pending events each round makes setEvent build the
        // scheme from nothing, with no earlier paint still queued.
        view.setEvent(nullptr);
        QCoreApplication::processEvents();

        QElapsedTimer clock;
        clock.start();
        view.setEvent(&event);
        // The setEvent time covers decode and layout; painted is cumulative, so the paint time is
        // the difference between the two.
        const double decoded = msSince(clock);
        view.render(&canvas);
        const double painted = msSince(clock);
        decode.push_back(decoded);
        paint.push_back(painted - decoded);
        total.push_back(painted);

        clock.restart();
        // Times turning the edited scheme back into the record.
        view.applyScheme();
        encode.push_back(msSince(clock));

        clock.restart();
        for (int i = 0; i < 100; ++i)
            LogicSequence::encode(LogicSequence::decode(event).get());
        // 100 iterations in ms, times 10, is microseconds per iteration: ms / 100 x 1000.
        core.push_back(msSince(clock) * 10); // us per decode + encode
    }
    // Exits with 2 unless the view's tree encodes back to exactly the stored sequence.
    if (LogicSequence::encode(view.tree().get()) != seq)
        return 2;

    std::printf("elements %d, rounds %d\n", seq.size(), kRounds);
    std::printf("decode_layout_ms %.3f\n", median(decode));
    std::printf("first_paint_ms %.3f\n", median(paint));
    std::printf("encode_store_ms %.3f\n", median(encode));
    std::printf("core_decode_encode_us %.3f\n", median(core));
    std::printf("scheme_ms %.3f\n", median(total));
    return 0;
}
