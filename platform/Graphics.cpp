#include "platform/Graphics.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QPalette>

#include <algorithm>
#include <cstdint>

namespace {

// System colour numbers as the form library uses them, mapped onto Qt's palette.
bool PaletteRoleFor(int index, QPalette::ColorGroup& group, QPalette::ColorRole& role) {
    group = QPalette::Active;
    // clang-format off
    switch (index) {
    case 1: role = QPalette::Dark; return true;           // desktop background
    case 2: case 27: role = QPalette::Highlight; return true; // active caption
    case 3: case 28: role = QPalette::Mid; return true;   // inactive caption
    case 4: case 30: role = QPalette::Window; return true; // menu, menu bar
    case 5: role = QPalette::Base; return true;           // window background
    case 6: case 21: role = QPalette::Shadow; return true; // frame, 3-D dark shadow
    case 7: case 8: role = QPalette::WindowText; return true;
    case 9: case 14: role = QPalette::HighlightedText; return true;
    case 10: case 11: case 15: role = QPalette::Button; return true; // borders, button face
    case 12: role = QPalette::Mid; return true;           // MDI workspace
    case 13: case 29: role = QPalette::Highlight; return true;
    case 16: role = QPalette::Dark; return true;          // button shadow
    case 17: group = QPalette::Disabled; role = QPalette::Text; return true;
    case 18: role = QPalette::ButtonText; return true;
    case 19: group = QPalette::Disabled; role = QPalette::WindowText; return true;
    case 20: role = QPalette::Light; return true;         // button highlight
    case 22: role = QPalette::Midlight; return true;
    case 23: role = QPalette::ToolTipText; return true;
    case 24: role = QPalette::ToolTipBase; return true;
    case 26: role = QPalette::Link; return true;
    default: return false;
    }
    // clang-format on
}

} // namespace

QColor ToQColor(TColor color, const QPalette& palette) {
    const auto bits = static_cast<std::uint32_t>(color);
    if ((bits >> 24) == 0xFF) {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
        if (PaletteRoleFor(static_cast<int>(bits & 0xFF), group, role))
            return palette.color(group, role);
        return palette.color(QPalette::Active, QPalette::Window);
    }
    if (color == clNone)
        return QColor(Qt::transparent);
    // Plain colours, and any other value by its low three bytes.
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}

QFont ToQFont(const TFontSpec& design) {
    // Metric-compatible or look-alike faces that Debian ships (fonts-liberation, fonts-comfortaa).
    static const bool substitutesInstalled = [] {
        QFont::insertSubstitutions("Arial Narrow", {"Liberation Sans Narrow", "Nimbus Sans Narrow"});
        QFont::insertSubstitutions("Courier New", {"Liberation Mono", "DejaVu Sans Mono"});
        QFont::insertSubstitutions("Arial Rounded MT Bold", {"Comfortaa", "Liberation Sans"});
        QFont::insertSubstitutions("Arial", {"Liberation Sans"});
        return true;
    }();
    (void)substitutesInstalled;
    // Ask for an installed face by its own name. A face that is not installed sends the
    // font matching to fontconfig for a sorted list of every face first, which costs
    // more than building the rest of the window.
    QString family = design.Name;
    const QStringList installed = QFontDatabase::families();
    for (const QString& candidate : QStringList(design.Name) + QFont::substitutes(design.Name)) {
        const auto match = std::find_if(installed.begin(), installed.end(), [&](const QString& name) {
            return name.compare(candidate, Qt::CaseInsensitive) == 0;
        });
        if (match != installed.end()) {
            family = *match;
            break;
        }
    }
    QFont font(family);
    font.setPixelSize(design.Height);
    font.setWeight(QFont::Normal);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
