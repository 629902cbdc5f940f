// Stands proportional Japanese Gothic faces in for the design's face.
#include "fonts.h"

#include <QStringList>

namespace kuorina {

void installFontSubstitutes() {
    // Monapo first: its glyph widths follow the design face's, so captions
    // such as "お手つき回数　　　　回" stay on one line. Wider faces follow.
    QFont::insertSubstitutions(QString::fromUtf8(DESIGN_FACE),
                               {"Monapo", "Ume P Gothic", "IPAPGothic", "Noto Sans CJK JP"});
}

QFont designFont(int pixelSize, bool bold, bool italic) {
    QFont font(QString::fromUtf8(DESIGN_FACE));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

}  // namespace kuorina
