// Glyph sets as short text for comparisons: "name:v0,v1,...@line" for each glyph, separated by spaces.
#pragma once

#include "glyphs/Glyph.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

inline QString GlyphText(const TGlyphSet& set) {
    QStringList parts;
    for (const auto& glyph : set.Glyphs) {
        QStringList rows;
        for (const auto value : glyph.Rows)
            rows << QString::number(value);
        parts << QString::fromStdString(glyph.Name) + ':' + rows.join(',') + '@' +
                     QString::number(glyph.Where.Line);
    }
    return parts.join(' ');
}

// "LINE:COLUMN" of each diagnostic, an 'e' after errors.
inline QString DiagnosticPlaces(const std::vector<TDiagnostic>& diagnostics) {
    QStringList places;
    for (const auto& d : diagnostics) {
        places << QString::number(d.Where.Line) + ':' + QString::number(d.Where.Column) +
                      (d.Severity == TDiagnostic::TSeverity::Error ? "e" : "");
    }
    return places.join(' ');
}
