#pragma once

#include <QString>

// The report's font, carried inside the program so that Cyrillic looks the same on every PC.
namespace ReportFont {

// Registers the font once; its family name.
QString family();

} // namespace ReportFont
