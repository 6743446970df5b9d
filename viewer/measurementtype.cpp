/*
 * Maps a measurement type code to its unit and name through one table indexed by the code. A
 * single bounded lookup picks the unit or the name field, and the public functions turn the result
 * into a translated string for the screen, the UTF-8 source text, or an empty string for a code
 * outside the table.
 */
#include "measurementtype.h"

namespace {

// The untranslated source texts of one code; the entry for code 0 holds two nulls.
struct TypeText
{
    const char* unit;
    const char* name;
};

// Indexed by measurement type code.
const TypeText kTypeTexts[] = {
    {nullptr, nullptr},
    {QT_TRANSLATE_NOOP("MeasurementType", "m/s²"), QT_TRANSLATE_NOOP("MeasurementType", "Acceleration")},
    {QT_TRANSLATE_NOOP("MeasurementType", "mm/s"), QT_TRANSLATE_NOOP("MeasurementType", "Velocity")},
    {QT_TRANSLATE_NOOP("MeasurementType", "µm"), QT_TRANSLATE_NOOP("MeasurementType", "Diplacement")},
    {QT_TRANSLATE_NOOP("MeasurementType", "V"), QT_TRANSLATE_NOOP("MeasurementType", "Gap")},
    {QT_TRANSLATE_NOOP("MeasurementType", "rpm"), QT_TRANSLATE_NOOP("MeasurementType", "Rotation speed")},
    {QT_TRANSLATE_NOOP("MeasurementType", "m/s²"),
     QT_TRANSLATE_NOOP("MeasurementType", "Amplitude of Acceleration")},
    {QT_TRANSLATE_NOOP("MeasurementType", "°"),
     QT_TRANSLATE_NOOP("MeasurementType", "Phase of Acceleration")},
    {QT_TRANSLATE_NOOP("MeasurementType", "m/s"),
     QT_TRANSLATE_NOOP("MeasurementType", "Amplitude of Velocity")},
    {QT_TRANSLATE_NOOP("MeasurementType", "°"), QT_TRANSLATE_NOOP("MeasurementType", "Phase of Velocity")},
    {QT_TRANSLATE_NOOP("MeasurementType", "µm"),
     QT_TRANSLATE_NOOP("MeasurementType", "Amplitude of Prox Displacement")},
    {QT_TRANSLATE_NOOP("MeasurementType", "°"),
     QT_TRANSLATE_NOOP("MeasurementType", "Phase of Prox Displacement")},
    {QT_TRANSLATE_NOOP("MeasurementType", "V"), QT_TRANSLATE_NOOP("MeasurementType", "DC")},
    {QT_TRANSLATE_NOOP("MeasurementType", "m/s²"),
     QT_TRANSLATE_NOOP("MeasurementType", "RMS of Acceleration")},
    {QT_TRANSLATE_NOOP("MeasurementType", "m/s"), QT_TRANSLATE_NOOP("MeasurementType", "RMS of Velocity")},
    {QT_TRANSLATE_NOOP("MeasurementType", "µm"),
     QT_TRANSLATE_NOOP("MeasurementType", "PRM of Prox Displacement")},
    {QT_TRANSLATE_NOOP("MeasurementType", "µm"),
     QT_TRANSLATE_NOOP("MeasurementType", "Max Average Deviation")},
};
// Derived from the table itself: 17 entries make codes 1..16 valid, and a new entry widens the
// range without other changes.
constexpr int kTypeTextCount = int(sizeof kTypeTexts / sizeof kTypeTexts[0]);

// The pointer to member picks the unit or the name, so one range check serves both; type 0, -1 or
// 17 gives null.
const char* typeText(int type, const char* TypeText::*field)
{
    return type > 0 && type < kTypeTextCount ? kTypeTexts[type].*field : nullptr;
}

} // namespace

QString MeasurementType::unit(int type)
{
    const char* unit = typeText(type, &TypeText::unit);
    // tr() finds the text under the MeasurementType context, the same one the table marks with
    // QT_TRANSLATE_NOOP; a null entry yields an empty string instead of being passed to tr().
    return unit ? tr(unit) : QString();
}

QString MeasurementType::name(int type)
{
    const char* name = typeText(type, &TypeText::name);
    return name ? tr(name) : QString();
}

QString MeasurementType::unitSource(int type)
{
    const char* unit = typeText(type, &TypeText::unit);
    // Read as UTF-8 because the units hold non-ASCII signs such as µ and °, and left untranslated
    // so the text is the same in every language.
    return unit ? QString::fromUtf8(unit) : QString();
}
